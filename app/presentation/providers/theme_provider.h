#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantAnimation>
#include <QVariantMap>
#include <functional>

class QSettings;

namespace kelvane {

// The theme mode ("system", "light" or "dark") and the colours it yields. The
// mode lives in the platform preference store under "theme_mode" (the
// registry on Windows), outside the data directory, so portable mode does not
// carry it along.
class ThemeProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    // Material 3 role name -> colour of the scheme in effect. After a switch
    // between light and dark the colours ease to the new scheme over
    // animationMs, notifying on each step.
    Q_PROPERTY(QVariantMap colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double cardBorderOpacity READ cardBorderOpacity CONSTANT)
    Q_PROPERTY(int animationMs READ animationMs CONSTANT)

public:
    using SystemIsDark = std::function<bool()>;

    ThemeProvider(QSettings& preferences, SystemIsDark systemIsDark, QObject* parent = nullptr);

    QString mode() const { return _mode; }
    bool dark() const;
    QVariantMap colors() const { return _colors; }
    // One role of colors(), for the widgets that paint by hand.
    QColor color(const char* role) const;
    int cardRadius() const;
    double cardBorderOpacity() const;
    int animationMs() const;

    Q_INVOKABLE void load();
    // Takes effect at once, then stores the mode, even when it did not change.
    // Anything but the three mode names is ignored.
    Q_INVOKABLE void setMode(const QString& mode);
    // The system switched between light and dark.
    void systemThemeChanged();

signals:
    void changed();
    void colorsChanged();

private:
    void _showScheme(bool animate);

    QSettings& _preferences;
    SystemIsDark _systemIsDark;
    QString _mode = QStringLiteral("system");
    QVariantMap _colors;
    QVariantMap _fadeFrom;
    QVariantMap _fadeTo;
    QVariantAnimation _fade;
};

}  // namespace kelvane
