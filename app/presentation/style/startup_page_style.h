#pragma once

#include <QColor>
#include <QPalette>

#include <string_view>

#include "core/theme/app_theme.h"

namespace kelvane::startup_page {

// Material 3 colours of the scheme that matches the palette the window
// gives the page, so the page follows the app's light or dark theme.
inline QColor color(const QPalette& palette, std::string_view role) {
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    const ColorScheme& scheme = dark ? AppTheme::dark() : AppTheme::light();
    return QColor::fromRgba(scheme.color(role).value_or(0xFF000000));
}

}  // namespace kelvane::startup_page
