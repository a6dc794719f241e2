#pragma once

#include <QSettings>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "data/services/settings_store.h"
#include "presentation/providers/locale_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "support/forwarding_file_system.h"
#include "support/temp_dir.h"

namespace kelvane::test {

// The real disk, except that the disk map's size listings wait while the
// gate is shut: a scan that stays running for as long as the test needs. The
// gate starts shut.
class GatedFileSystem final : public ForwardingFileSystem {
public:
    std::optional<std::string> listSizes(platform::OpenFolder& folder,
                                         const std::function<bool(const platform::SizedEntry&)>& each) override {
        std::unique_lock lock(_mutex);
        _opened.wait(lock, [this] { return _open; });
        lock.unlock();
        return ForwardingFileSystem::listSizes(folder, each);
    }
    void open() { _set(true); }
    void close() { _set(false); }

private:
    void _set(bool open) {
        std::lock_guard lock(_mutex);
        _open = open;
        _opened.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
};

// The theme and language holders a page needs, over files of its own, with
// the texts of that language in effect while it lives.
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
        scope = std::make_unique<LocalizationScope>(locale.effective());
        LocalizationScope::setCurrent(scope.get());
    }
    ~PageEnvironment() { LocalizationScope::setCurrent(nullptr); }

    TempDir dir;
    SettingsStore settings;
    QSettings preferences;
    ThemeProvider theme;
    LocaleProvider locale;
    std::unique_ptr<LocalizationScope> scope;
};

}  // namespace kelvane::test
