#pragma once

#include <QSettings>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/files/file_system.h"
#include "data/services/settings_store.h"
#include "presentation/providers/locale_provider.h"
#include "presentation/providers/theme_provider.h"
#include "support/forwarding_file_system.h"
#include "support/temp_dir.h"

namespace kelvane::test {

// The real disk, except that listing waits until the test opens the gate:
// a scan that stays running for as long as the test needs.
class GatedFileSystem final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::list;
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override {
        std::unique_lock lock(_mutex);
        _opened.wait(lock, [this] { return _open; });
        lock.unlock();
        return ForwardingFileSystem::list(dir, expected);
    }
    void open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _opened.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
};

// The theme and language holders a page needs, over files of its own.
struct PageEnvironment {
    explicit PageEnvironment(const QString& language = QStringLiteral("zh"), bool dark = false)
        : settings(dir.join("settings.json")),
          preferences(QString::fromStdString(dir.join("preferences.ini")), QSettings::IniFormat),
          theme(preferences, [dark] { return dark; }),
          locale(settings, [language] {
              return language == QLatin1String("en") ? QStringLiteral("en_US") : QStringLiteral("zh_CN");
          }) {
        theme.load();
        locale.load();
    }

    TempDir dir;
    SettingsStore settings;
    QSettings preferences;
    ThemeProvider theme;
    LocaleProvider locale;
};

}  // namespace kelvane::test
