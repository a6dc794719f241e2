#include "data/scanners/directory_scanner_mixin.h"

#include "core/utils/logger.h"
#include "data/scanners/directory_walker.h"
#include "data/services/cleaner_service.h"

namespace kelvane {

using Flow = DirectoryWalker::Flow;

DirectoryScannerMixin::DirectoryScannerMixin(std::vector<std::string> roots, platform::FileSystem& fs)
    : _roots(std::move(roots)), _fs(fs) {}

CleanReport DirectoryScannerMixin::clean(const std::vector<JunkItem>& items) {
    return CleanerService(_fs).deleteItems(items);
}

void DirectoryScannerMixin::scanDirectories(const std::vector<std::string>& roots, const FileFilter& filter,
                                            const OnItem& onItem, std::stop_token stop) const {
    DirectoryWalker walker(_fs);
    for (const std::string& root : roots) {
        if (stop.stop_requested()) return;
        if (root.empty() || !_fs.directoryExists(root)) continue;
        walker.walk(
            root,
            [&](const std::string& path, const platform::DirEntry& entry) {
                if (entry.type != platform::EntryType::file) return Flow::proceed;
                if (filter && !filter(path, entry)) return Flow::proceed;
                if (entry.statError) {
                    AppLogger::debug("stat skipped: " + path + " (" + *entry.statError + ")", "Scanner");
                    return Flow::proceed;
                }
                onItem(JunkItem{path, entry.size, false, false, std::nullopt});
                return stop.stop_requested() ? Flow::stop : Flow::proceed;
            },
            [&](const std::string&, const std::string& message) {
                AppLogger::warn("list failed at " + root + ": " + message, "Scanner");
                return Flow::stop;
            },
            stop);
    }
}

}  // namespace kelvane
