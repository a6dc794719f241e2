/*
 * Derives a tile's colour from its name: a rolling hash picks the hue, the brightness picks fixed
 * saturation and lightness, and hslToArgb packs the result.
 */
#include "core/layout/treemap_tile_color.h"

#include <cmath>

#include "core/utils/utf16_text.h"

namespace kelvane {

Hsl TreemapTileColor::hslFor(std::string_view utf8Name, Brightness brightness) {
    std::uint32_t hash = 0;
    // Masking at each step keeps the product within 32 bits. "ab" gives 97, then 97 * 131 + 98 =
    // 12805, hence hue 205.
    for (char16_t unit : utf8ToUtf16(utf8Name)) hash = (hash * 131 + unit) & 0xFFFFFF;
    const double hue = static_cast<double>(hash % 360);
    return brightness == Brightness::dark ? Hsl{hue, 0.55, 0.35} : Hsl{hue, 0.45, 0.78};
}

std::uint32_t TreemapTileColor::colorFor(std::string_view utf8Name, Brightness brightness) {
    return hslToArgb(hslFor(utf8Name, brightness));
}

std::uint32_t TreemapTileColor::hslToArgb(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double sector = hsl.hue / 60;
    const double second = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    // Added to all three channels, this lifts them so that the midpoint of the largest and
    // smallest equals the lightness.
    const double match = hsl.lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
        case 0: r = chroma, g = second; break;
        case 1: r = second, g = chroma; break;
        case 2: g = chroma, b = second; break;
        case 3: g = second, b = chroma; break;
        case 4: r = second, b = chroma; break;
        // Sector 5, hues from 300 to below 360.
        default: r = chroma, b = second; break;
    }
    auto channel = [match](double v) { return static_cast<std::uint32_t>(std::lround((v + match) * 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace kelvane
