/*
 * Streams the regular files below a set of roots to a callback as JunkItems, and passes removal on
 * to CleanerService. For each root scanDirectories asks JunkRootPolicy first, then whether the
 * folder exists, and then walks it. Items are delivered as they are found, so a stopped scan has
 * already handed out part of its files.
 */
#include "data/scanners/directory_scanner_mixin.h"

#include "core/i18n/app_localizations.h"
#include "core/utils/logger.h"
#include "data/scanners/directory_walker.h"
#include "data/policy/junk_root_policy.h"
#include "data/policy/keep_list.h"
#include "data/policy/own_data.h"
#include "data/services/cleaner_service.h"

namespace kelvane {

using Flow = DirectoryWalker::Flow;

DirectoryScannerMixin::DirectoryScannerMixin(std::vector<std::string> roots, platform::FileSystem& fs)
    : _roots(std::move(roots)), _fs(fs) {}

CleanReport DirectoryScannerMixin::clean(const std::vector<JunkItem>& items, const RemovalControl& control) {
    return CleanerService(_fs).deleteItems(items, control);
}

ScanError DirectoryScannerMixin::scanDirectories(const std::vector<std::string>& roots, const FileFilter& filter,
                                                 const OnItem& onItem, std::stop_token stop) const {
    // Without this reset the count would add up over repeated scans of the same object.
    _unreadable = 0;
    ScanError refusals;
    const JunkRootPolicy policy(_fs);
    const OwnData own(_fs);
    const auto keep = KeepList::current();
    DirectoryWalker walker(_fs);
    for (const std::string& root : roots) {
        if (stop.stop_requested()) break;
        if (root.empty()) continue;
        if (auto refusal = policy.refusal(root)) {
            AppLogger::warn(AppLocalizations("en").t(*refusal), "Scanner");
            // Only the first refusal is returned; later ones appear in the log alone. The move
            // empties `refusal`, so the warning has to be written before it.
            if (!refusals) refusals = std::move(refusal);
            continue;
        }
        if (!_fs.directoryExists(root)) continue;
        OwnData::Walk ownWalk(own, root);
        walker.walk(
            root,
            [&](const std::string& path, const platform::DirEntry& entry) {
                if (ownWalk.skips(path, entry)) return Flow::proceed;
                if (entry.type != platform::EntryType::file) return Flow::proceed;
                // Runs before the statError test, so a filter can be handed an entry whose stat
                // failed.
                if (filter && !filter(path, entry)) return Flow::proceed;
                if (entry.statError) {
                    AppLogger::debug("stat skipped: " + path + " (" + *entry.statError + ")", "Scanner");
                    return Flow::proceed;
                }
                if (keep->leavesOut(path)) return Flow::proceed;
                onItem(JunkItem{path, entry.size, false, false, std::nullopt, entry.identity});
                return stop.stop_requested() ? Flow::stop : Flow::proceed;
            },
            [&](const std::string& dir, const std::string& message) {
                AppLogger::warn("list failed at " + dir + ": " + message, "Scanner");
                // A listing that broke off part-way counts too, after its entries were delivered.
                ++_unreadable;
                return Flow::proceed;
            },
            stop);
    }
    return refusals;
}

}  // namespace kelvane
