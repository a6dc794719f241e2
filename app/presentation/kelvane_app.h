#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/history_provider.h"
#include "presentation/providers/installed_programs_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "presentation/providers/locale_provider.h"
#include "presentation/providers/residue_provider.h"
#include "presentation/providers/scan_provider.h"
#include "presentation/providers/schedule_provider.h"
#include "presentation/providers/startup_provider.h"
#include "presentation/providers/theme_provider.h"

class QSettings;
class QTranslator;

namespace kelvane {

class HomeScreen;
class KeepListProvider;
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
// hands each page the holders it binds through the destinations table. Pages
// never make holders of their own and never see the root.
class KelvaneApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool firstFrameDrawn READ firstFrameDrawn NOTIFY firstFrameDrawnChanged)

public:
    explicit KelvaneApp(AppEnvironment environment, QObject* parent = nullptr);
    ~KelvaneApp() override;

    HomeScreen* window() const { return _window.get(); }

    // The state holders, in creation order; the holders of the feature pages
    // join here with one accessor each.
    ThemeProvider& theme() const { return *_theme; }
    LocaleProvider& locale() const { return *_locale; }
    ScheduleProvider& schedule() const { return *_schedule; }
    ScanProvider& scan() const { return *_scan; }
    ResidueProvider& residue() const { return *_residue; }
    LargeFileProvider& largeFiles() const { return *_largeFiles; }
    DuplicateProvider& duplicates() const { return *_duplicates; }
    StartupProvider& startup() const { return *_startup; }
    DiskTreemapProvider& diskMap() const { return *_diskMap; }
    InstalledProgramsProvider& programs() const { return *_programs; }
    HistoryProvider& history() const { return *_history; }

    bool firstFrameDrawn() const { return _firstFrameDrawn; }

    // Centres the window on its screen, shows it and gives it the focus.
    void show();

signals:
    void firstFrameDrawnChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _applyLanguage();

    AppEnvironment _environment;
    std::unique_ptr<QSettings> _preferences;

    // In creation order; the holders of the other pages join here.
    ThemeProvider* _theme = nullptr;
    LocaleProvider* _locale = nullptr;
    ScheduleProvider* _schedule = nullptr;
    ScanProvider* _scan = nullptr;
    ResidueProvider* _residue = nullptr;
    LargeFileProvider* _largeFiles = nullptr;
    DuplicateProvider* _duplicates = nullptr;
    StartupProvider* _startup = nullptr;
    KeepListProvider* _keepList = nullptr;
    DiskTreemapProvider* _diskMap = nullptr;
    InstalledProgramsProvider* _programs = nullptr;
    HistoryProvider* _history = nullptr;

    std::unique_ptr<LocalizationScope> _scope;
    // Qt's own words in Chinese; installed only while Chinese is in effect.
    std::unique_ptr<QTranslator> _qtChinese;
    std::unique_ptr<HomeScreen> _window;
    bool _firstFrameDrawn = false;
    class TitleBarThemeFilter;
    std::unique_ptr<TitleBarThemeFilter> _titleBarFilter;
};

}  // namespace kelvane
