#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "data/services/settings_store.h"
#include "presentation/kelvane_app.h"
#include "support/temp_dir.h"

namespace kelvane::test {

// The first object named `name` at or below `root`, in the QObject tree or
// the visual item tree.
QObject* findObject(QObject* root, const QString& name);

// A whole window over its own settings file, preference file and clock, so
// nothing of the developer's machine leaks in or out.
class GuiHarness {
public:
    // `settingsJson` is written as settings.json before the start (empty: no
    // file); `themeMode` is the stored "theme_mode" (empty: none).
    explicit GuiHarness(std::string settingsJson = {}, QString themeMode = {},
                        QString systemLocale = QStringLiteral("zh_CN"));
    ~GuiHarness();

    // Builds the root, shows the window and waits until it is exposed.
    void start();

    // Returns once the start-up reminder check has run (shown or not).
    void waitForReminderCheck();

    KelvaneApp& app() { return *_app; }
    std::int64_t nowMs = 1'709'632'800'000;  // 2024-03-05 10:00 UTC

    QQuickItem* item(const QString& objectName) const;
    QObject* object(const QString& objectName) const;
    QObject* home() const { return object(QStringLiteral("homeScreen")); }
    QQuickItem* page() const;
    void click(QQuickItem* item);

    std::string settingsPath() const { return _dir.join("settings.json"); }
    QString preferencesPath() const;
    // settings.json as it is on disk once every queued write has finished.
    std::string settingsText();

private:
    QString _systemLocale;
    TempDir _dir;
    std::unique_ptr<SettingsStore> _settings;
    std::unique_ptr<KelvaneApp> _app;
};

}  // namespace kelvane::test
