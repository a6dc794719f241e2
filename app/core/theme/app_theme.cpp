/*
 * Finds scheme colours by role name and holds one shared scheme per brightness.
 */
#include "core/theme/app_theme.h"

#include <algorithm>

namespace kelvane {

std::optional<std::uint32_t> ColorScheme::color(std::string_view role) const {
    // The first match wins if a name is repeated.
    auto it = std::find_if(roles.begin(), roles.end(), [&](const ColorRole& r) { return r.name == role; });
    if (it == roles.end()) return std::nullopt;
    return it->argb;
}

const ColorScheme& AppTheme::light() {
    // Built on the first call; later calls return the same object.
    static const ColorScheme scheme = build(Brightness::light);
    return scheme;
}

const ColorScheme& AppTheme::dark() {
    static const ColorScheme scheme = build(Brightness::dark);
    return scheme;
}

}  // namespace kelvane
