#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>

class QApplication;

namespace kelvane {

// The one place the window's look is decided: a QPalette and one style sheet
// made from the Material 3 scheme in effect, on the Fusion style (the native
// Windows style ignores palettes and style sheets). Pages use standard
// widgets and get this look without code of their own; a few properties
// select variants in the style sheet:
//   QPushButton  kind = "filled" | "tonal" | "text" | "outlined" | "chip" (checkable)
//   QLabel       textStyle = "title" | "headline" | "body" | "caption",
//                tone = "variant" | "primary" | "error" | "outline"
//   QFrame       surface = "container" | "low" | "high" | "primary" | "secondary"
// Painted widgets read the current colours through color().
class AppStyle {
public:
    // The window's body text, in pixels.
    static constexpr int kBodyPixels = 14;

    // Fusion and the program's fonts; once, after the QApplication exists.
    static void install(QApplication& app);
    // Applies a scheme (role name -> QColor): palette and style sheet of the
    // whole application. Called on every step of a theme fade.
    static void apply(const QVariantMap& colors);
    static QColor color(const QString& role);
    static QColor color(const QString& role, double alpha);
    static bool dark();
    // `color` with its own alpha scaled by `opacity`.
    static QColor withOpacity(QColor color, double opacity);

    static QString styleSheet(const QVariantMap& colors);

    // Chinese text draws with Microsoft YaHei UI on Windows and Noto Sans CJK
    // elsewhere; both carry Latin letters too.
    static QFont uiFont(int pixelSize, QFont::Weight weight = QFont::Normal);
    static QFont monospaceFont(int pixelSize);
    // Sizes `font` to `factor` times `base`, whether `base` is set in pixels
    // (this style's fonts) or in points (a platform default).
    static void scaleFont(QFont& font, const QFont& base, double factor);
};

}  // namespace kelvane
