/*
 * Builds one application window in a temp folder and drives it with real mouse and key events. The
 * constructor writes the input files before the settings store is created, and start() must run
 * before anything that reaches the window, since home() goes through `_app`. The checks inside
 * helpers return only from the helper, so a test goes on after a failed one.
 */
#include "gui_harness.h"

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <fstream>
#include <iterator>

#include "core/utils/path_text.h"

namespace kelvane::test {

GuiHarness::GuiHarness(std::string settingsJson, QString themeMode, QString systemLocale)
    : _systemLocale(std::move(systemLocale)) {
    if (!settingsJson.empty()) _dir.writeText("settings.json", settingsJson);
    if (!themeMode.isEmpty()) {
        // Scoped to this block: QSettings writes its values out when destroyed, so they are on
        // disk before the app opens the file.
        QSettings prefs(preferencesPath(), QSettings::IniFormat);
        prefs.setValue(QStringLiteral("theme_mode"), themeMode);
    }
    _settings = std::make_unique<SettingsStore>(settingsPath());
}

GuiHarness::~GuiHarness() {
    // The app goes first because its environment holds a raw pointer to the settings store.
    _app.reset();
    _settings.reset();
    if (_history) RemovalHistory::install(nullptr);
}

void GuiHarness::start() {
    // A history that a test installed beforehand is kept, and the destructor then leaves it
    // installed.
    if (!RemovalHistory::installed()) {
        _history = std::make_shared<RemovalHistory>(_dir.join("history.jsonl"));
        RemovalHistory::install(_history);
    }
    AppEnvironment env;
    env.settings = _settings.get();
    env.preferencesFile = preferencesPath();
    // Read through `this`, so changing `nowMs` moves the clock after start() too.
    env.now = [this] { return nowMs; };
    env.systemLocale = [locale = _systemLocale] { return locale; };
    env.systemIsDark = [] { return false; };
    _app = std::make_unique<KelvaneApp>(std::move(env));
    _app->show();
    QVERIFY(QTest::qWaitForWindowExposed(_app->window()));
}

void GuiHarness::waitForReminderCheck() {
    QTRY_VERIFY(home()->reminderChecked());
    QObject* delay = object(QStringLiteral("reminderDelay"));
    QVERIFY(delay);
    QTRY_VERIFY_WITH_TIMEOUT(!delay->property("active").toBool(), 5000);
}

QString GuiHarness::preferencesPath() const { return QString::fromStdString(_dir.join("preferences.ini")); }

QObject* GuiHarness::object(const QString& objectName) const { return home()->findChild<QObject*>(objectName); }

QWidget* GuiHarness::widget(const QString& objectName) const { return home()->findChild<QWidget*>(objectName); }

void GuiHarness::click(QWidget* target) {
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

void GuiHarness::key(Qt::Key key) {
    QWidget* focus = home()->focusWidget();
    QTest::keyClick(focus ? focus : home(), key);
}

std::string GuiHarness::settingsText() {
    _settings->flush();
    std::ifstream in(toFsPath(settingsPath()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace kelvane::test
