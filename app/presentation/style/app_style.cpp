#include "presentation/style/app_style.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

#include "core/theme/app_theme.h"

namespace kelvane {
namespace {

// The scheme last given to apply(), empty until then. As a function-local static it is built on
// first use, whatever the order of static initialisation. Nothing locks it, so reads and writes
// belong on the GUI thread.
QVariantMap& current() {
    static QVariantMap colors;
    return colors;
}

QStringList uiFamilies() {
#ifdef _WIN32
    return {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans CJK SC")};
#else
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans")};
#endif
}

// Writes a colour in the form style sheets accept, with alpha as a fraction: opaque black becomes
// rgba(0,0,0,1.000). QString::number() ignores the user's locale, so the decimal separator stays a
// point; a comma would be read as another argument.
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

}  // namespace

void AppStyle::install(QApplication& app) {
    // The application takes ownership of the style object, so no pointer is kept.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(uiFont(kBodyPixels));
}

// Looks the role up in the applied scheme, then in the light scheme, and ends at opaque black
// (0xFF000000 is ARGB) if neither knows it. A misspelt role therefore shows up as a wrong colour
// and not as an error. The fallback covers missing entries only: an entry that cannot convert to a
// colour comes back as an invalid QColor.
QColor AppStyle::color(const QString& role) {
    const QVariant value = current().value(role);
    if (value.isValid()) return value.value<QColor>();
    const ColorScheme& fallback = AppTheme::light();
    return QColor::fromRgba(fallback.color(role.toStdString()).value_or(0xFF000000));
}

// The alpha given replaces the role's own alpha. The helper in styleSheet() differs: it multiplies
// the two.
QColor AppStyle::color(const QString& role, double alpha) {
    QColor c = color(role);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

QColor AppStyle::withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// Judges the scheme by the HSL lightness of its surface, which runs from 0 to 255 and is the mean
// of the largest and smallest channel. A surface of rgb(20,20,24) has lightness 22 and counts as
// dark.
bool AppStyle::dark() { return color(QStringLiteral("surface")).lightness() < 128; }

void AppStyle::apply(const QVariantMap& colors) {
    // Must come first: the helper below reads colours through color(), which looks in this map.
    // Stored later, the palette would be built from the former scheme.
    current() = colors;
    auto c = [](const char* role) { return color(QString::fromLatin1(role)); };
    QPalette p;
    // Both groups get the same colours, so a window does not change its look when it loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, c("surface"));
        p.setColor(group, QPalette::WindowText, c("onSurface"));
        p.setColor(group, QPalette::Base, c("surfaceContainerLowest"));
        p.setColor(group, QPalette::AlternateBase, c("surfaceContainerLow"));
        p.setColor(group, QPalette::Text, c("onSurface"));
        p.setColor(group, QPalette::Button, c("surfaceContainerHigh"));
        p.setColor(group, QPalette::ButtonText, c("onSurface"));
        p.setColor(group, QPalette::Highlight, c("primary"));
        p.setColor(group, QPalette::HighlightedText, c("onPrimary"));
        p.setColor(group, QPalette::ToolTipBase, c("inverseSurface"));
        p.setColor(group, QPalette::ToolTipText, c("inverseOnSurface"));
        p.setColor(group, QPalette::PlaceholderText, c("onSurfaceVariant"));
        p.setColor(group, QPalette::Link, c("primary"));
        p.setColor(group, QPalette::BrightText, c("error"));
        p.setColor(group, QPalette::Light, c("surfaceContainerHighest"));
        p.setColor(group, QPalette::Midlight, c("surfaceContainerHigh"));
        p.setColor(group, QPalette::Mid, c("outlineVariant"));
        p.setColor(group, QPalette::Dark, c("outline"));
        p.setColor(group, QPalette::Shadow, c("shadow"));
    }
    // Disabled text is onSurface at 38 % opacity, the same share the style sheet uses as
    // @onSurface_38, so palette-drawn and sheet-drawn widgets agree.
    const QColor disabled = color(QStringLiteral("onSurface"), 0.38);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabled);
    }
    // Disabled roles not set here or in the loop above, such as Highlight, are left for Qt to
    // resolve.
    p.setColor(QPalette::Disabled, QPalette::Window, c("surface"));
    p.setColor(QPalette::Disabled, QPalette::Base, c("surfaceContainerLowest"));
    p.setColor(QPalette::Disabled, QPalette::Button, color(QStringLiteral("onSurface"), 0.12));
    QApplication::setPalette(p);
    // The style sheet belongs to the QApplication object. The cast gives null when there is no
    // application object or it is of another type, and the step is then skipped.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->setStyleSheet(styleSheet(colors));
        // A new style sheet makes Qt refill its fonts per widget class from
        // the platform theme: on Windows item views get MS Shell Dlg at 8 pt,
        // and their delegates measure rows in it while drawing text in ours.
        QApplication::setFont(uiFont(kBodyPixels));
    }
}

QString AppStyle::styleSheet(const QVariantMap& colors) {
    auto c = [&colors](const char* role, double alpha = 1.0) {
        QColor color = colors.value(QString::fromLatin1(role)).value<QColor>();
        color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
        return rgba(color);
    };
    // A line edit shows its actions' icons on tool buttons it centres
    // itself for their own height; the 40 px minimum height of the window's
    // tool buttons would grow them downwards, so they are let off it.
    QString css = QStringLiteral(R"(
QToolTip { color: @inverseOnSurface; background: @inverseSurface; border: none; padding: 4px 8px; border-radius: 4px; }
QLabel[textStyle="headline"] { font-size: 22px; font-weight: 500; color: @onSurface; }
QLabel[textStyle="title"] { font-size: 16px; color: @onSurface; }
QLabel[textStyle="body"] { font-size: 14px; color: @onSurfaceVariant; }
QLabel[textStyle="caption"] { font-size: 12px; color: @onSurfaceVariant; }
QLabel[tone="variant"] { color: @onSurfaceVariant; }
QLabel[tone="primary"] { color: @primary; }
QLabel[tone="error"] { color: @error; }
QLabel[tone="outline"] { color: @outline; }
QFrame[surface="container"] { background: @surfaceContainer; border-radius: 12px; }
QFrame[surface="low"] { background: @surfaceContainerLow; border-radius: 12px; }
QFrame[surface="high"] { background: @surfaceContainerHigh; border-radius: 12px; }
QFrame[surface="primary"] { background: @primaryContainer; border-radius: 12px; }
QFrame[surface="primary"] QLabel { color: @onPrimaryContainer; }
QFrame[surface="secondary"] { background: @secondaryContainer; border-radius: 12px; }
QFrame[surface="secondary"] QLabel { color: @onSecondaryContainer; }
QPushButton { min-height: 40px; padding: 0 24px; border-radius: 20px; font-size: 14px; font-weight: 500;
              color: @primary; background: transparent; border: 1px solid @outline; }
QPushButton:hover { background: @primary_08; }
QPushButton:pressed { background: @primary_12; }
QPushButton:disabled { color: @onSurface_38; border-color: @onSurface_12; }
QPushButton[kind="filled"] { color: @onPrimary; background: @primary; border: none; }
QPushButton[kind="filled"]:hover { background: @primaryHover; }
QPushButton[kind="filled"]:pressed { background: @primaryPressed; }
QPushButton[kind="filled"]:disabled { color: @onSurface_38; background: @onSurface_12; }
QPushButton[kind="tonal"] { color: @onSecondaryContainer; background: @secondaryContainer; border: none; }
QPushButton[kind="tonal"]:disabled { color: @onSurface_38; background: @onSurface_12; }
QPushButton[kind="filled"], QPushButton[kind="tonal"] { padding: 0 24px 0 16px; }
QPushButton[kind="text"] { padding: 0 12px; border: none; }
QPushButton[kind="text"]:disabled { color: @onSurface_38; }
QPushButton[kind="chip"] { min-height: 32px; padding: 0 16px; border-radius: 8px; color: @onSurfaceVariant;
                           border: 1px solid @outlineVariant; }
QPushButton[kind="chip"]:checked { color: @onSecondaryContainer; background: @secondaryContainer;
                                   border-color: @secondaryContainer; }
QPushButton[kind="chip"]:disabled { color: @onSurface_38; border-color: @onSurface_12; }
QToolButton { border: none; border-radius: 20px; min-width: 40px; min-height: 40px; background: transparent; }
QToolButton:hover { background: @onSurface_08; }
QToolButton:pressed { background: @onSurface_12; }
QToolButton[tone="variant"] { color: @onSurfaceVariant; }
QLineEdit QToolButton { min-height: 0; min-width: 0; }
QComboBox { min-height: 40px; padding: 0 12px; border: 1px solid @outline; border-radius: 4px;
            color: @onSurface; background: transparent; }
QComboBox:hover { border-color: @onSurface; }
QComboBox:focus { border: 2px solid @primary; }
QComboBox QAbstractItemView { background: @surfaceContainer; color: @onSurface; border: none;
                              selection-background-color: @onSurface_12; selection-color: @onSurface; outline: none; }
QLineEdit, QSpinBox { min-height: 40px; padding: 0 12px; border: 1px solid @outline; border-radius: 4px;
                      color: @onSurface; background: transparent; selection-background-color: @primaryContainer;
                      selection-color: @onPrimaryContainer; }
QLineEdit:focus, QSpinBox:focus { border: 2px solid @primary; }
QPlainTextEdit { padding: 4px 8px; border: 1px solid @outline; border-radius: 4px; color: @onSurface;
                 background: transparent; selection-background-color: @primaryContainer;
                 selection-color: @onPrimaryContainer; }
QPlainTextEdit:focus { border: 2px solid @primary; }
QFrame[frameShape="4"], QFrame[frameShape="5"] { color: @outlineVariant; }
QCheckBox, QRadioButton { color: @onSurface; spacing: 12px; }
QTabBar::tab { min-height: 40px; padding: 0 16px; border: none; border-bottom: 2px solid transparent;
               border-top-left-radius: 8px; border-top-right-radius: 8px; background: transparent;
               color: @onSurfaceVariant; font-weight: 500; }
QTabBar::tab:hover { background: @primary_08; }
QTabBar::tab:selected { color: @primary; border-bottom: 2px solid @primary; }
QAbstractItemView { background: @surface; alternate-background-color: @surfaceContainerLow; color: @onSurface;
                    border: none; selection-background-color: @secondaryContainer; selection-color: @onSecondaryContainer;
                    outline: none; }
QAbstractItemView::item { min-height: 32px; }
QAbstractItemView::item:hover { background: @onSurface_08; }
QAbstractItemView::item:selected { background: @secondaryContainer; color: @onSecondaryContainer; }
QHeaderView::section { background: @surfaceContainer; color: @onSurfaceVariant; border: none;
                       border-bottom: 1px solid @outlineVariant; padding: 8px 12px; font-weight: 500; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 12px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0; }
QScrollBar::handle { background: @onSurface_24; border-radius: 4px; margin: 2px; min-height: 32px; min-width: 32px; }
QScrollBar::handle:hover { background: @onSurface_38; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QMenu { background: @surfaceContainer; color: @onSurface; border: none; padding: 8px 0; border-radius: 4px; }
QMenu::item { padding: 8px 16px; }
QMenu::item:selected { background: @onSurface_08; }
)");
    // Longest names first, so "@onSurface_08" is not eaten by "@onSurface".
    QList<std::pair<QString, QString>> values;
    for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
        values.append({it.key(), rgba(it.value().value<QColor>())});
    }
    for (const char* role : {"onSurface", "primary"}) {
        for (int percent : {8, 12, 24, 38}) {
            values.append({QStringLiteral("%1_%2").arg(QLatin1String(role)).arg(percent, 2, 10, QLatin1Char('0')),
                           c(role, percent / 100.0)});
        }
    }
    // The filled button's state layers are onPrimary over primary, 8 % and 12 %.
    const QColor primary = colors.value(QStringLiteral("primary")).value<QColor>();
    const QColor onPrimary = colors.value(QStringLiteral("onPrimary")).value<QColor>();
    auto over = [&](double a) {
        return rgba(QColor::fromRgbF(static_cast<float>(primary.redF() + (onPrimary.redF() - primary.redF()) * a),
                                     static_cast<float>(primary.greenF() + (onPrimary.greenF() - primary.greenF()) * a),
                                     static_cast<float>(primary.blueF() + (onPrimary.blueF() - primary.blueF()) * a)));
    };
    values.append({QStringLiteral("primaryHover"), over(0.08)});
    values.append({QStringLiteral("primaryPressed"), over(0.12)});
    std::sort(values.begin(), values.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [name, value] : values) css.replace(QLatin1Char('@') + name, value);
    return css;
}

// Sets the size in pixels, which makes pointSizeF() of the result -1. Code that derives another
// size from it should go through scaleFont(), which handles both units.
QFont AppStyle::uiFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies(uiFamilies());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Starts from the platform's fixed font and keeps its family at the head of the list, so the names
// after it serve only where that family is missing or lacks a character.
QFont AppStyle::monospaceFont(int pixelSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Wine shows programs no Courier New, and Qt's fixed font would fall to a serif.
    font.setFamilies({font.family(), QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Noto Sans Mono CJK SC")});
    // The hint guides Qt's choice when none of the listed families is available.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

// Changes only the size of `font`; its family and weight stay. pixelSize() is -1 for a font set in
// points, so the test tells which unit `base` uses.
void AppStyle::scaleFont(QFont& font, const QFont& base, double factor) {
    if (base.pixelSize() > 0) {
        // Adding 0.5 before the cast rounds to the nearest pixel: 14 * 0.85 = 11.9 becomes 12. The
        // lower bound of 1 is there because Qt rejects pixel sizes of zero or less.
        font.setPixelSize(std::max(1, static_cast<int>(base.pixelSize() * factor + 0.5)));
    } else {
        // Point sizes may be fractional, so no rounding is needed: 9 pt * 1.5 gives 13.5 pt.
        font.setPointSizeF(base.pointSizeF() * factor);
    }
}

}  // namespace kelvane
