/*
 * Gathers startup entries from registry values and from shortcuts in the startup folders, and
 * gives both kinds the same StartupItem shape. scan runs through the registry table first and then
 * the folders; each source builds an item, asks StartupApprovalService for its enabled state and
 * only then passes it to the callback. Sources that are absent or cannot be read are passed over,
 * so one of them does not end the scan.
 */
#include "data/scanners/startup_item_scanner.h"

#include <filesystem>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/registry/reg_key.h"
#include "data/paths/windows_paths.h"
#include "data/services/startup_approval_service.h"

#include "data/policy/keep_list.h"
namespace kelvane {
namespace {

constexpr const char* kTag = "StartupScanner";

std::string startupDirBelow(const std::string& base) {
    // The empty result travels on to scanStartupFolder, which returns at once for it.
    if (base.empty()) return {};
    return WindowsPaths::join({base, "Microsoft", "Windows", "Start Menu", "Programs", "Startup"});
}

}  // namespace

StartupItemScanner::StartupItemScanner(platform::FileSystem& fs, Resolve resolve)
    : _fs(fs), _resolve(std::move(resolve)) {}

std::string StartupItemScanner::userStartupDir() { return startupDirBelow(WindowsPaths::appData()); }

std::string StartupItemScanner::commonStartupDir() { return startupDirBelow(WindowsPaths::programData()); }

void StartupItemScanner::scan(const OnItem& onItem, std::stop_token stop) const {
    using platform::RegRoot;
    using platform::RegView;
    struct RegistrySource {
        RegRoot root;
        StartupSource source;
        const char* subKey;
        RegView view;
    };
    // The 32-bit view of the machine's RunOnce is not read: 32-bit installers
    // rarely use it and the page has no section for it.
    const RegistrySource registrySources[] = {
        {RegRoot::hkcu, StartupSource::registryRunCurrentUser, kRunKey, RegView::v64},
        {RegRoot::hkcu, StartupSource::registryRunOnceCurrentUser, kRunOnceKey, RegView::v64},
        {RegRoot::hklm, StartupSource::registryRunLocalMachine, kRunKey, RegView::v64},
        {RegRoot::hklm, StartupSource::registryRunOnceLocalMachine, kRunOnceKey, RegView::v64},
        {RegRoot::hklm, StartupSource::registryRunWow6432, kRunKey, RegView::v32},
    };
    for (const auto& entry : registrySources) {
        if (stop.stop_requested()) return;
        _scanRegistry(entry.root, entry.source, entry.subKey, onItem, entry.view);
    }
    // A return in here leaves only the lambda, so control still goes back through runCoInitialized
    // on a stop.
    platform::ShortcutResolver::runCoInitialized([&] {
        if (stop.stop_requested()) return;
        scanStartupFolder(userStartupDir(), StartupSource::startupFolderUser, onItem);
        if (stop.stop_requested()) return;
        scanStartupFolder(commonStartupDir(), StartupSource::startupFolderCommon, onItem);
    });
}

void StartupItemScanner::_scanRegistry(platform::RegRoot root, StartupSource source, const std::string& subKey,
                                       const OnItem& onItem, platform::RegView view) const {
    auto key = platform::RegKey::open(root, subKey, view);
    if (!key) return;
    const std::string keyPath = platform::displayPrefix(root) + "\\" + subKey;
    for (const auto& value : key->enumValues()) {
        // Only text values can start anything; the data is kept exactly as
        // stored so the page shows what Windows will run.
        std::string command = key->readString(value.name).value_or("");
        // A failed read and a value holding empty text both arrive as "" and are dropped.
        if (command.empty()) continue;
        // The id starts with the source because keyPath is the same for the machine's Run key in
        // both views: a value "Tool" in each would otherwise get one id for two items.
        StartupItem item{toString(source) + "::" + keyPath + "::" + value.name,
                         value.name,
                         std::move(command),
                         source,
                         keyPath,
                         value.name,
                         std::nullopt};
        // The approval lookup takes the whole item, so it has to come after the fields are filled
        // and before the callback sees it.
        item.enabled = StartupApprovalService::isEnabled(item);
        onItem(item);
    }
}

void StartupItemScanner::scanStartupFolder(const std::string& dir, StartupSource source, const OnItem& onItem) const {
    if (dir.empty() || !_fs.directoryExists(dir)) return;
    platform::DirListing listing = _fs.list(dir);
    // An error with empty text is still a failure: it is logged as "null", and entries that came
    // with it are not used.
    if (listing.error) {
        AppLogger::warn("startup folder list failed: " + (listing.error->empty() ? "null" : *listing.error), kTag);
        return;
    }
    for (const auto& entry : listing.entries) {
        // The type check drops a folder that happens to be named "x.lnk"; lowering the name lets
        // "Tool.LNK" through.
        if (entry.type != platform::EntryType::file || !toLowerAscii(entry.name).ends_with(".lnk")) continue;
        const std::string path = joinPath(dir, entry.name);
        // Kept shortcuts are not offered: the page could delete them.
        if (KeepList::current()->leavesOut(path)) continue;
        // A shortcut that cannot be resolved is still listed, with a default ShortcutInfo in place
        // of its target, so the user can see it.
        const platform::ShortcutInfo info = _resolve(path).value_or(platform::ShortcutInfo{});
        std::string command = info.targetPath;
        if (!info.arguments.empty()) command += " " + info.arguments;
        // Only the last extension goes: "My.App.lnk" becomes "My.App".
        std::string name = fromFsPath(toFsPath(entry.name).stem());
        // The full path in the id keeps shortcuts of the same name in the two folders apart. The
        // two empty fields are the registry key and value name, which a shortcut does not have.
        StartupItem item{toString(source) + "::" + path,
                         std::move(name),
                         std::move(command),
                         source,
                         std::nullopt,
                         std::nullopt,
                         path};
        item.enabled = StartupApprovalService::isEnabled(item);
        onItem(item);
    }
}

}  // namespace kelvane
