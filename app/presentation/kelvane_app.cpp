/*
 * Builds the window's state holders in a fixed order, then the window, and keeps theme, language
 * and title bar in step with the system while it runs. Saved settings are loaded and applied
 * before the window is made; the change signals are connected after that. Later changes arrive by
 * three routes: the holders' signals, the Qt event filter and the native message filter. The
 * destructor takes the filters off the application before it destroys the window, because the
 * native one points at it.
 */
#include "presentation/kelvane_app.h"

#include "domain/entities/junk_category_type.h"
#include "data/scanners/browser_cache_scanner.h"
#include "data/scanners/dead_shortcut_scanner.h"
#include "data/scanners/dns_cache_scanner.h"
#include "data/scanners/filesystem_residue_scanner.h"
#include "data/scanners/recycle_bin_scanner.h"
#include "data/scanners/registry_residue_scanner.h"
#include "data/scanners/temp_files_scanner.h"
#include "data/scanners/thumbnail_cache_scanner.h"
#include "data/scanners/windows_logs_scanner.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QTranslator>

#include "platform/shell/title_bar_theme.h"
#include "platform/system/ui_language.h"
#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/services/removal_history.h"
#include "core/utils/logger.h"
#include "data/services/settings_store.h"
#include "presentation/providers/keep_list_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/state_holders.h"
#include "presentation/screens/home_screen.h"
#include "presentation/style/app_style.h"

namespace kelvane {

// Listens for the system's colour-change message, which reaches the application as a native
// message. It repaints the title bar first and then lets the theme holder ask for the system's
// choice again.
class KelvaneApp::TitleBarThemeFilter : public QAbstractNativeEventFilter {
public:
    TitleBarThemeFilter(QWidget* window, ThemeProvider& theme) : _window(window), _theme(theme) {}
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        if (platform::isColorSettingsChangeMessage(message)) {
            platform::applySystemTitleBarTheme(_window->winId());
            _theme.systemThemeChanged();
        }
        // False passes the message on; returning true would keep Qt from handling it.
        return false;
    }

private:
    // Not owned. The filter must be off the application before the window is destroyed, which
    // ~KelvaneApp() sees to.
    QWidget* _window;
    ThemeProvider& _theme;
};

AppEnvironment AppEnvironment::system() {
    AppEnvironment env;
    env.settings = &SettingsStore::instance();
    env.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    env.systemLocale = [] { return QString::fromStdString(platform::systemUiLanguage()); };
    // Windows tells its choice for apps, the same one the title bar follows.
    // Elsewhere the desktop's palette tells, read before the window's own
    // palette replaces it.
    const bool desktopDark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    // The system's choice is asked for again on each call, while the fallback is the value
    // captured once above. A desktop window colour of lightness 40 is below 128, so it counts as
    // dark wherever the system gives no answer.
    env.systemIsDark = [desktopDark] { return platform::systemAppsUseDarkTheme().value_or(desktopDark); };
    return env;
}

KelvaneApp::KelvaneApp(AppEnvironment environment, QObject* parent)
    : QObject(parent), _environment(std::move(environment)) {
    // A preferences file, when named, is read and written as INI, which keeps such a run away from
    // the user's own preferences.
    _preferences = _environment.preferencesFile.isEmpty()
                       ? std::make_unique<QSettings>(QStringLiteral("Kelvane"), QStringLiteral("Kelvane"))
                       : std::make_unique<QSettings>(_environment.preferencesFile, QSettings::IniFormat);
    // Dereferenced without a check, so the environment must carry a settings store; a
    // default-constructed AppEnvironment has none.
    SettingsStore& settings = *_environment.settings;

    // Creation order matters to the holders that read others at start-up.
    _theme = new ThemeProvider(*_preferences, _environment.systemIsDark, this);
    _locale = new LocaleProvider(settings, _environment.systemLocale, this);
    _schedule = new ScheduleProvider(settings, _environment.now, this);
    // Before any scanner: it installs the keep-list they all ask.
    _keepList = new KeepListProvider(settings, MachinePolicy::load(), this);
    std::vector<std::shared_ptr<JunkScanner>> junk = {
        std::make_shared<TempFilesScanner>(),   std::make_shared<BrowserCacheScanner>(),
        std::make_shared<WindowsLogsScanner>(), std::make_shared<ThumbnailCacheScanner>(),
        std::make_shared<RecycleBinScanner>(),  std::make_shared<DnsCacheScanner>()};
    // Categories the machine policy turned off are not scanned at all; the
    // junk page says which.
    std::erase_if(junk, [this](const std::shared_ptr<JunkScanner>& scanner) {
        // The policy holds the category names as text, so each scanner's type is turned into the
        // same command-line id before the lookup. This has to happen before the list is moved into
        // the ScanProvider below.
        return _keepList->policy().junkCategoriesOff.count(std::string(cliId(scanner->type()))) > 0;
    });
    _scan = new ScanProvider(std::move(junk), this);
    _residue =
        new ResidueProvider({std::make_shared<FilesystemResidueScanner>(FilesystemResidueScanner::defaultRoots()),
                             std::make_shared<RegistryResidueScanner>(),
                             std::make_shared<DeadShortcutScanner>(DeadShortcutScanner::defaultRoots())},
                            {}, {}, this);
    _largeFiles = new LargeFileProvider(this);
    _duplicates = new DuplicateProvider(this);
    _startup = new StartupProvider(this);
    _diskMap = new DiskTreemapProvider(this);
    _programs = new InstalledProgramsProvider(this);
    // The history the entry routine installed; without one (the window's
    // tests) the data directory's, which is read only when the page opens.
    std::shared_ptr<RemovalHistory> history = RemovalHistory::installed();
    if (!history) history = std::make_shared<RemovalHistory>(joinPath(AppPaths::peekDataDir(), "history.jsonl"));
    _history = new HistoryProvider(std::move(history), this);

    // Loaded before the window exists, so it never shows the defaults first.
    _theme->load();
    _locale->load();
    _schedule->load();

    // The signals for colours and language are connected only after loading, so the loaded values
    // are applied once by hand, here and in _applyLanguage().
    AppStyle::apply(_theme->colors());
    connect(_theme, &ThemeProvider::colorsChanged, this, [this] { AppStyle::apply(_theme->colors()); });
    // Has to come before the window is made, so its pages are built with a current
    // LocalizationScope. With no window yet, no LanguageChange is sent.
    _applyLanguage();

    const StateHolders holders{*_theme,    *_locale,   *_schedule,   *_scan,    *_residue,
                               *_largeFiles, *_duplicates, *_startup, *_diskMap, *_programs,
                               *_history,  *_keepList};
    _window = std::make_unique<HomeScreen>(*_schedule, HomeScreen::destinations(holders));
    _window->setWindowTitle(QStringLiteral("Kelvane"));
    _window->resize(1180, 760);
    _window->setMinimumSize(960, 600);
    // The reminder waits for the first painted frame, so it cannot appear ahead of the window's
    // contents.
    connect(this, &KelvaneApp::firstFrameDrawnChanged, _window.get(), &HomeScreen::maybeShowReminder);
    connect(_locale, &LocaleProvider::changed, this, &KelvaneApp::_applyLanguage);
    _window->installEventFilter(this);
    // The application's filter sees the events of every object, the window's included. It is
    // needed here for ThemeChange, which is watched for on the application itself.
    qApp->installEventFilter(this);

    _titleBarFilter = std::make_unique<TitleBarThemeFilter>(_window.get(), *_theme);
    qApp->installNativeEventFilter(_titleBarFilter.get());
}

KelvaneApp::~KelvaneApp() {
    if (_qtChinese) QCoreApplication::removeTranslator(_qtChinese.get());
    // The application outlives this object, so it must not keep filters that point into it.
    qApp->removeNativeEventFilter(_titleBarFilter.get());
    qApp->removeEventFilter(this);
    // Done by hand so that the pages go while the language scope and the holders they were given
    // still exist; the holders are children of this object and are deleted last, by QObject.
    _window.reset();
}

// Runs once during construction and again on each change of the locale holder. Scope, translator
// and widgets are touched only when the language code differs, but the default QLocale is set
// every time, because it comes from a separate value.
void KelvaneApp::_applyLanguage() {
    const QString effective = _locale->effective();
    if (!_scope || _scope->languageCode() != effective) {
        _scope = std::make_unique<LocalizationScope>(effective);
        LocalizationScope::setCurrent(_scope.get());
        // Loaded on the first call whatever the language, then kept, so later switches just
        // install or remove it. A failed load is logged and the window carries on with Qt's
        // built-in texts.
        if (!_qtChinese) {
            _qtChinese = std::make_unique<QTranslator>();
            if (!_qtChinese->load(QStringLiteral(":/kelvane/translations/qtbase_zh_CN.qm")))
                AppLogger::warn("Qt's Chinese translation is missing from the resources", "KelvaneApp");
        }
        if (effective == QLatin1String("zh"))
            QCoreApplication::installTranslator(_qtChinese.get());
        else
            QCoreApplication::removeTranslator(_qtChinese.get());
        // Widgets re-read their texts on LanguageChange; a top-level widget
        // passes it on to all its children.
        if (_window) {
            // sendEvent() delivers before it returns, so the event can live on the stack.
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(_window.get(), &change);
        }
    }
    // An empty name means to follow the system's locale for formats.
    const QString material = _locale->materialLocale();
    QLocale::setDefault(material.isEmpty() ? QLocale::system() : QLocale(material));
}

void KelvaneApp::show() {
    if (QScreen* screen = _window->screen()) {
        const QRect area = screen->availableGeometry();
        // Centred in the area free of taskbars and docks. In an area of 1920 by 1040 at the
        // origin, a window of 1180 by 760 goes to x 370, y 140.
        _window->move(area.x() + (area.width() - _window->width()) / 2,
                      area.y() + (area.height() - _window->height()) / 2);
    }
    _window->show();
    // The first time the title bar gets its theme; TitleBarThemeFilter handles changes from then
    // on.
    platform::applySystemTitleBarTheme(_window->winId());
    _window->activateWindow();
}

bool KelvaneApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window.get() && event->type() == QEvent::Paint && !_firstFrameDrawn) {
        // Told once the paint is done, not from inside it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The window's paint passes through here twice, once by the application's filter
                // and once by the window's own, and more paints may come before the queued call
                // runs. Several calls can therefore be waiting; the first sets the flag and the
                // rest stop here, so the signal goes out once.
                if (_firstFrameDrawn) return;
                _firstFrameDrawn = true;
                emit firstFrameDrawnChanged();
            },
            Qt::QueuedConnection);
    } else if (watched == qApp && event->type() == QEvent::ThemeChange) {
        // Only the platform's ThemeChange: the window's own palette changes
        // on every step of a theme fade and must not feed back.
        _theme->systemThemeChanged();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelvane
