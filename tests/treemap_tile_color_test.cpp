/*
 * Pins the tile colours to exact values, in the two steps they are made in: a name and a theme
 * give an HSL colour, and that becomes packed ARGB. The last check runs both steps together.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/layout/treemap_tile_color.h"

namespace kelvane {
namespace {

TEST(TreemapTileColor, HueHashesUtf16CodeUnitsOfTheName) {
    struct Case {
        const char* name;
        double hue;
    };
    // The hue is the hash modulo 360: "ab" gives 12805, and 12805 - 35 x 360 = 205. "文" is U+6587,
    // or 25991, which leaves 71.
    const Case cases[] = {
        {"a", 97},
        {"ab", 205},            // 97 x 131 + 98
        {"文", 71},             // one code unit, not its three UTF-8 bytes
        {"𝄞", 274},             // a surrogate pair hashes as two units
        {"(其它 57 项)", 339},  // the 24-bit mask keeps long names in range
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TreemapTileColor::hslFor(c.name, Brightness::light).hue, c.hue) << c.name;
    }
}

TEST(TreemapTileColor, SameNameSameColourAndThemesDifferOnlyInSaturationAndLightness) {
    EXPECT_EQ(TreemapTileColor::colorFor("Program Files", Brightness::dark),
              TreemapTileColor::colorFor("Program Files", Brightness::dark));
    EXPECT_NE(TreemapTileColor::colorFor("Program Files", Brightness::dark),
              TreemapTileColor::colorFor("Program Filez", Brightness::dark));

    const Hsl light = TreemapTileColor::hslFor("Program Files", Brightness::light);
    const Hsl dark = TreemapTileColor::hslFor("Program Files", Brightness::dark);
    // The hue comes from the name alone, so 203 appears in both themes.
    EXPECT_EQ(light, (Hsl{203, 0.45, 0.78}));
    EXPECT_EQ(dark, (Hsl{203, 0.55, 0.35}));
}

TEST(TreemapTileColor, ConvertsHslToOpaqueRgb) {
    struct Case {
        Hsl hsl;
        std::uint32_t argb;
    };
    // Channels are rounded, not cut off: for hue 97 the lowest one is 0.681 x 255 = 173.7 and must
    // become 0xAE (174). With saturation 0 the hue has no effect, so 359 still gives white.
    const Case cases[] = {
        {{0, 1, 0.5}, 0xFFFF0000},      {{120, 1, 0.5}, 0xFF00FF00},     {{240, 1, 0.5}, 0xFF0000FF},
        {{97, 0.45, 0.78}, 0xFFC1E0AE}, {{205, 0.55, 0.35}, 0xFF28618A}, {{300, 0.45, 0.78}, 0xFFE0AEE0},
        {{71, 0.55, 0.35}, 0xFF788A28}, {{359, 0, 1}, 0xFFFFFFFF},       {{0, 0, 0}, 0xFF000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TreemapTileColor::hslToArgb(c.hsl), c.argb)
            << std::hex << c.hsl.hue << " " << c.hsl.saturation << " " << c.hsl.lightness;
    }
    EXPECT_EQ(TreemapTileColor::colorFor("a", Brightness::light), 0xFFC1E0AEu);
}

}  // namespace
}  // namespace kelvane
