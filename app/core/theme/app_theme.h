#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

enum class Brightness { light, dark };

struct ColorRole {
    std::string_view name;  // the Material 3 role name, e.g. "primary", "outlineVariant"
    std::uint32_t argb;
};

struct ColorScheme {
    bool dark = false;
    std::vector<ColorRole> roles;

    std::optional<std::uint32_t> color(std::string_view role) const;
};

// The window's two themes: the Material 3 scheme of one seed colour in light
// and dark, and the shape of the shared page parts. The light and dark themes
// differ only in the brightness handed to the scheme.
class AppTheme {
public:
    static constexpr std::uint32_t kSeed = 0xFF2E86DE;
    // Cards lie flat: no elevation, rounded corners and a faint outline.
    static constexpr int kCardRadius = 12;
    static constexpr int kCardElevation = 0;
    static constexpr double kCardBorderOpacity = 0.5;
    static constexpr int kThemeAnimationMs = 200;

    static ColorScheme build(Brightness brightness) { return _generatedScheme(brightness); }
    static const ColorScheme& light();
    static const ColorScheme& dark();

private:
    // Values computed by the Material colour library (see
    // scripts/theme-scheme.sh) rather than re-deriving its colour science here.
    static ColorScheme _generatedScheme(Brightness brightness);
};

}  // namespace kelvane
