#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QString>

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

// Symbols of the bundled Material Icons font.
namespace icon {
inline constexpr char16_t kPower = 0xe8ac;
inline constexpr char16_t kSearch = 0xe8b6;
inline constexpr char16_t kCopy = 0xe14d;
inline constexpr char16_t kCheckCircle = 0xe86c;
inline constexpr char16_t kError = 0xe000;
inline constexpr char16_t kCheckBox = 0xe834;
inline constexpr char16_t kCheckBoxBlank = 0xe835;
}  // namespace icon

inline QFont iconFont(int pixelSize) {
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(QStringLiteral("Material Icons"))) return true;
        return QFontDatabase::addApplicationFont(QStringLiteral(":/kelvane/fonts/MaterialIcons-Regular.ttf")) >= 0;
    }();
    (void)loaded;
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(pixelSize);
    return font;
}

inline QString glyph(char16_t code) { return QString(QChar(code)); }

}  // namespace kelvane::startup_page
