#pragma once

#include <cstdint>
#include <string_view>

#include "core/theme/app_theme.h"

namespace kelvane {

struct Hsl {
    double hue = 0;  // degrees, 0 to below 360
    double saturation = 0;
    double lightness = 0;

    bool operator==(const Hsl&) const = default;
};

// The fill of a disk-map tile. It follows from the name alone, so a folder
// keeps its colour wherever it appears and between scans; the theme only
// changes how strong and how light it is.
class TreemapTileColor {
public:
    // 0xAARRGGBB, fully opaque.
    static std::uint32_t colorFor(std::string_view utf8Name, Brightness brightness);

    // The hue hashes the name's UTF-16 code units (x131 each, kept to 24
    // bits), so a name gets the same colour whatever encoding it came in.
    static Hsl hslFor(std::string_view utf8Name, Brightness brightness);
    static std::uint32_t hslToArgb(const Hsl& hsl);
};

}  // namespace kelvane
