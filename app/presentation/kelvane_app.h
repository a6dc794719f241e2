#pragma once

#include <QObject>
#include <QQmlApplicationEngine>
#include <QString>
#include <memory>

#include "presentation/providers/locale_provider.h"
#include "presentation/providers/schedule_provider.h"
#include "presentation/providers/theme_provider.h"

class QQuickWindow;
class QSettings;

namespace kelvane {

class LocalizationScope;
class SettingsStore;

// What the root takes from the outside world; tests hand in their own.
struct AppEnvironment {
    SettingsStore* settings = nullptr;
    QString preferencesFile;  // empty: the platform preference store (the registry on Windows)
    ScheduleProvider::Clock now;
    LocaleProvider::SystemLocale systemLocale;
    ThemeProvider::SystemIsDark systemIsDark;

    static AppEnvironment system();
};

// The root of the window: owns every state holder for as long as the window
// lives, so results survive page switches and theme or language changes, and
// offers each to the pages under its class name. Pages look holders up and
// never make their own.
class KelvaneApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool portable READ portable CONSTANT)
    Q_PROPERTY(QString dataDir READ dataDir CONSTANT)
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT)
    Q_PROPERTY(bool firstFrameDrawn READ firstFrameDrawn NOTIFY firstFrameDrawnChanged)

public:
    explicit KelvaneApp(AppEnvironment environment, QObject* parent = nullptr);
    ~KelvaneApp() override;

    QQuickWindow* window() const { return _window; }
    QQmlApplicationEngine& engine() { return _engine; }
    ThemeProvider& theme() const { return *_theme; }
    LocaleProvider& locale() const { return *_locale; }
    ScheduleProvider& schedule() const { return *_schedule; }

    bool portable() const;
    QString dataDir() const;
    QString monospaceFamily() const;
    bool firstFrameDrawn() const { return _firstFrameDrawn; }

    // Centres the window on its screen, shows it and gives it the focus.
    void show();

    Q_INVOKABLE void copyToClipboard(const QString& text) const;

signals:
    void firstFrameDrawnChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Holder>
    Holder* _provide(Holder* holder);
    void _applyLanguage();

    AppEnvironment _environment;
    std::unique_ptr<QSettings> _preferences;
    QQmlApplicationEngine _engine;

    // In creation order; the holders of the other pages join here.
    ThemeProvider* _theme = nullptr;
    LocaleProvider* _locale = nullptr;
    ScheduleProvider* _schedule = nullptr;

    LocalizationScope* _scope = nullptr;
    QQuickWindow* _window = nullptr;
    bool _firstFrameDrawn = false;
    class TitleBarThemeFilter;
    std::unique_ptr<TitleBarThemeFilter> _titleBarFilter;
};

}  // namespace kelvane
