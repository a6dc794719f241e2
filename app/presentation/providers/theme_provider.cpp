/*
 * Turns the stored theme mode and the system's light or dark state into one table of named colours
 * that widgets read and repaint from. Mode changes enter through load, setMode or
 * systemThemeChanged; each emits changed first and then calls _showScheme, which swaps the table
 * at once or starts the fade. While the fade runs, its value signal rewrites the table and emits
 * colorsChanged per step, so a reader in the middle of a fade gets mixed colours. A slot on
 * changed still sees the old table.
 */
#include "presentation/providers/theme_provider.h"

#include <QColor>
#include <QSettings>

#include "core/theme/app_theme.h"

namespace kelvane {
namespace {

const QString kKey = QStringLiteral("theme_mode");

bool isModeName(const QString& mode) {
    return mode == QLatin1String("system") || mode == QLatin1String("light") || mode == QLatin1String("dark");
}

QVariantMap schemeColors(bool dark) {
    const ColorScheme& scheme = dark ? AppTheme::dark() : AppTheme::light();
    QVariantMap map;
    for (const ColorRole& role : scheme.roles) {
        map.insert(QString::fromUtf8(role.name.data(), static_cast<qsizetype>(role.name.size())),
                   QColor::fromRgba(role.argb));
    }
    return map;
}

// Straight-line mix per channel: from 0.2 to 0.8 at t = 0.25 gives 0.2 + 0.6 * 0.25 = 0.35. Alpha
// is mixed too.
QColor blend(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

ThemeProvider::ThemeProvider(QSettings& preferences, SystemIsDark systemIsDark, QObject* parent)
    : QObject(parent), _preferences(preferences), _systemIsDark(std::move(systemIsDark)) {
    // Filled here so that color() has answers before load() runs.
    _colors = schemeColors(dark());
    _fade.setDuration(AppTheme::kThemeAnimationMs);
    _fade.setStartValue(0.0);
    _fade.setEndValue(1.0);
    _fade.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble();
        for (auto it = _fadeTo.cbegin(); it != _fadeTo.cend(); ++it) {
            _colors[it.key()] = blend(_fadeFrom.value(it.key()).value<QColor>(), it.value().value<QColor>(), t);
        }
        emit colorsChanged();
    });
}

bool ThemeProvider::dark() const {
    if (_mode == QLatin1String("dark")) return true;
    if (_mode == QLatin1String("light")) return false;
    // An empty callback counts as light.
    return _systemIsDark && _systemIsDark();
}

QColor ThemeProvider::color(const char* role) const { return _colors.value(QString::fromLatin1(role)).value<QColor>(); }

int ThemeProvider::cardRadius() const { return AppTheme::kCardRadius; }
double ThemeProvider::cardBorderOpacity() const { return AppTheme::kCardBorderOpacity; }
int ThemeProvider::animationMs() const { return AppTheme::kThemeAnimationMs; }

void ThemeProvider::load() {
    const QString stored = _preferences.value(kKey).toString();
    // An absent or unknown stored value falls back to "system" and is not written back.
    _mode = (stored == QLatin1String("light") || stored == QLatin1String("dark")) ? stored : QStringLiteral("system");
    emit changed();
    _showScheme(false);
}

void ThemeProvider::setMode(const QString& mode) {
    if (!isModeName(mode)) return;
    _mode = mode;
    emit changed();
    _showScheme(true);
    _preferences.setValue(kKey, mode);
    _preferences.sync();
}

void ThemeProvider::systemThemeChanged() {
    if (_mode != QLatin1String("system")) return;
    emit changed();
    _showScheme(true);
}

void ThemeProvider::_showScheme(bool animate) {
    QVariantMap target = schemeColors(dark());
    // During a fade the goal is compared, not the mixed colours on show; otherwise a repeated
    // request for the same scheme would restart the fade.
    if (target == (_fade.state() == QAbstractAnimation::Running ? _fadeTo : _colors)) return;
    _fade.stop();
    if (!animate) {
        _colors = std::move(target);
        emit colorsChanged();
        return;
    }
    // Starting from what is on show lets a switch back in the middle of a fade turn round without
    // a jump.
    _fadeFrom = _colors;
    _fadeTo = std::move(target);
    _fade.start();
}

}  // namespace kelvane
