#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/files/file_system.h"
#include "platform/registry/registry.h"
#include "platform/shell/shortcut_resolver.h"
#include "domain/entities/startup_item.h"

namespace kelvane {

// Lists what Windows starts at log-on from the places the startup manager
// handles: Run and RunOnce of the user and the machine, the machine's Run in
// the 32-bit view, and the user's and all users' startup folders. Only
// reads. Holds no state, so one instance serves every scan.
class StartupItemScanner {
public:
    using OnItem = std::function<void(const StartupItem&)>;
    using Resolve = std::function<std::optional<platform::ShortcutInfo>(const std::string& lnkPath)>;

    static constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char* kRunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

    explicit StartupItemScanner(platform::FileSystem& fs = platform::realFileSystem(),
                                Resolve resolve = platform::ShortcutResolver::resolve);

    // Hands every item to `onItem` in scanning order: the five registry keys,
    // then both folders inside one COM apartment. A stop request ends the
    // scan before the next source.
    void scan(const OnItem& onItem, std::stop_token stop = {}) const;

    // Shortcuts (*.lnk, any case) directly in `dir`; call inside a COM apartment.
    void scanStartupFolder(const std::string& dir, StartupSource source, const OnItem& onItem) const;

    // %APPDATA% or %ProgramData% joined with Microsoft\Windows\Start
    // Menu\Programs\Startup; "" when the variable is unset or empty.
    static std::string userStartupDir();
    static std::string commonStartupDir();

private:
    // Items of one key; a key that does not open gives none.
    void _scanRegistry(platform::RegRoot root, StartupSource source, const std::string& subKey, const OnItem& onItem,
                       platform::RegView view = platform::RegView::v64) const;
    platform::FileSystem& _fs;
    Resolve _resolve;
};

}  // namespace kelvane
