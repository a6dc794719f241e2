#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "data/services/removal_history.h"
#include "data/services/settings_store.h"
#include "presentation/kelvane_app.h"
#include "presentation/screens/home_screen.h"
#include "support/temp_dir.h"

namespace kelvane::test {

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

    HomeScreen* home() const { return _app->window(); }
    // The first widget or object named `objectName` in the window.
    QWidget* widget(const QString& objectName) const;
    QObject* object(const QString& objectName) const;
    QWidget* page() const { return home()->page(); }
    // A left click in the middle of a visible widget.
    void click(QWidget* widget);
    // A key press where the keyboard focus is.
    void key(Qt::Key key);

    std::string settingsPath() const { return _dir.join("settings.json"); }
    QString preferencesPath() const;
    // settings.json as it is on disk once every queued write has finished.
    std::string settingsText();

private:
    QString _systemLocale;
    TempDir _dir;
    std::unique_ptr<SettingsStore> _settings;
    // The history the window reads, in the harness's folder: without one it
    // would read the user's own removals.
    std::shared_ptr<RemovalHistory> _history;
    std::unique_ptr<KelvaneApp> _app;
};

}  // namespace kelvane::test
