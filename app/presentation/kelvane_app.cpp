#include "presentation/kelvane_app.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <stdexcept>

#include "core/utils/app_paths.h"
#include "data/platform/title_bar_theme.h"
#include "data/services/settings_store.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {
namespace {

bool systemPrefersDark() {
    // The Windows choice for apps, the same one the title bar follows;
    // elsewhere the desktop's palette tells.
    if (auto dark = platform::systemAppsUseDarkTheme()) return *dark;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

class KelvaneApp::TitleBarThemeFilter : public QAbstractNativeEventFilter {
public:
    explicit TitleBarThemeFilter(QQuickWindow* window) : _window(window) {}
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        if (platform::isColorSettingsChangeMessage(message)) {
            platform::applySystemTitleBarTheme(_window->winId());
        }
        return false;
    }

private:
    QQuickWindow* _window;
};

AppEnvironment AppEnvironment::system() {
    AppEnvironment env;
    env.settings = &SettingsStore::instance();
    env.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    env.systemLocale = [] { return QLocale::system().name(); };
    env.systemIsDark = systemPrefersDark;
    return env;
}

KelvaneApp::KelvaneApp(AppEnvironment environment, QObject* parent)
    : QObject(parent), _environment(std::move(environment)) {
    _preferences = _environment.preferencesFile.isEmpty()
                       ? std::make_unique<QSettings>(QStringLiteral("Kelvane"),
                                                     QStringLiteral("Kelvane"))
                       : std::make_unique<QSettings>(_environment.preferencesFile,
                                                     QSettings::IniFormat);
    SettingsStore& settings = *_environment.settings;

    // Creation order matters to the holders that read others at start-up.
    _theme = _provide(new ThemeProvider(*_preferences, _environment.systemIsDark, this));
    _locale = _provide(new LocaleProvider(settings, _environment.systemLocale, this));
    _schedule = _provide(new ScheduleProvider(settings, _environment.now, this));

    // Loaded before the first frame, so the window never shows the defaults first.
    _theme->load();
    _locale->load();
    _schedule->load();

    _engine.rootContext()->setContextProperty(QStringLiteral("App"), this);
    _applyLanguage();
    connect(_locale, &LocaleProvider::changed, this, &KelvaneApp::_applyLanguage);
    qApp->installEventFilter(this);

    _engine.load(QUrl(QStringLiteral("qrc:/kelvane/Main.qml")));
    if (_engine.rootObjects().isEmpty()) throw std::runtime_error("the window's QML did not load");
    _window = qobject_cast<QQuickWindow*>(_engine.rootObjects().first());
    if (!_window) throw std::runtime_error("the window's QML has no window at its root");

    connect(
        _window, &QQuickWindow::frameSwapped, this,
        [this] {
            _firstFrameDrawn = true;
            emit firstFrameDrawnChanged();
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));

    _titleBarFilter = std::make_unique<TitleBarThemeFilter>(_window);
    qApp->installNativeEventFilter(_titleBarFilter.get());
}

KelvaneApp::~KelvaneApp() {
    qApp->removeNativeEventFilter(_titleBarFilter.get());
    qApp->removeEventFilter(this);
}

template <typename Holder>
Holder* KelvaneApp::_provide(Holder* holder) {
    QString name = QString::fromLatin1(holder->metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    _engine.rootContext()->setContextProperty(name, holder);
    return holder;
}

void KelvaneApp::_applyLanguage() {
    const QString effective = _locale->effective();
    if (!_scope || _scope->languageCode() != effective) {
        LocalizationScope* previous = _scope;
        _scope = new LocalizationScope(effective, this);
        // Replacing the context property re-evaluates every binding that reads it.
        _engine.rootContext()->setContextProperty(QStringLiteral("AppLocalizations"), _scope);
        if (previous) previous->deleteLater();
    }
    const QString material = _locale->materialLocale();
    QLocale::setDefault(material.isEmpty() ? QLocale::system() : QLocale(material));
    _engine.setUiLanguage(material.isEmpty() ? QLocale::system().name() : material);
}

bool KelvaneApp::portable() const { return AppPaths::isPortable(); }

QString KelvaneApp::dataDir() const { return QString::fromStdString(AppPaths::dataDir()); }

QString KelvaneApp::monospaceFamily() const {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void KelvaneApp::show() {
    if (QScreen* screen = _window->screen()) {
        const QRect area = screen->availableGeometry();
        _window->setPosition(area.x() + (area.width() - _window->width()) / 2,
                             area.y() + (area.height() - _window->height()) / 2);
    }
    _window->show();
    platform::applySystemTitleBarTheme(_window->winId());
    _window->requestActivate();
}

void KelvaneApp::copyToClipboard(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
}

bool KelvaneApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && (event->type() == QEvent::ApplicationPaletteChange ||
                            event->type() == QEvent::ThemeChange)) {
        _theme->systemThemeChanged();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelvane
