#include "gui_harness.h"

#include <QQuickWindow>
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
        QSettings prefs(preferencesPath(), QSettings::IniFormat);
        prefs.setValue(QStringLiteral("theme_mode"), themeMode);
    }
    _settings = std::make_unique<SettingsStore>(settingsPath());
}

GuiHarness::~GuiHarness() {
    _app.reset();
    _settings.reset();
}

void GuiHarness::start() {
    AppEnvironment env;
    env.settings = _settings.get();
    env.preferencesFile = preferencesPath();
    env.now = [this] { return nowMs; };
    env.systemLocale = [locale = _systemLocale] { return locale; };
    env.systemIsDark = [] { return false; };
    _app = std::make_unique<KelvaneApp>(std::move(env));
    _app->show();
    QVERIFY(QTest::qWaitForWindowExposed(_app->window()));
}

void GuiHarness::waitForReminderCheck() {
    QTRY_VERIFY(home()->property("_reminderChecked").toBool());
    QObject* delay = object(QStringLiteral("reminderDelay"));
    QVERIFY(delay);
    QTRY_VERIFY_WITH_TIMEOUT(!delay->property("running").toBool(), 5000);
}

QString GuiHarness::preferencesPath() const {
    return QString::fromStdString(_dir.join("preferences.ini"));
}

// Repeater and Loader items hang in the visual tree, not always among the
// QObject children, so look in both.
QObject* findObject(QObject* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QObject* child : root->children()) {
        if (QObject* found = findObject(child, name)) return found;
    }
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findObject(child, name)) return found;
        }
    }
    return nullptr;
}

QObject* GuiHarness::object(const QString& objectName) const {
    QQuickWindow* window = _app->window();
    if (QObject* found = findObject(window, objectName)) return found;
    return findObject(window->contentItem()->parentItem(), objectName);
}

QQuickItem* GuiHarness::item(const QString& objectName) const {
    return qobject_cast<QQuickItem*>(object(objectName));
}

QQuickItem* GuiHarness::page() const {
    QObject* loader = object(QStringLiteral("pageLoader"));
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

void GuiHarness::click(QQuickItem* target) {
    QVERIFY(target);
    QVERIFY(target->isVisible());
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(_app->window(), Qt::LeftButton, {}, centre.toPoint());
}

std::string GuiHarness::settingsText() {
    _settings->flush();
    std::ifstream in(toFsPath(settingsPath()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace kelvane::test
