/*
 * Turns the configured cache paths into the folders to walk and leaves walking and reporting to
 * scanDirectories. A path ending in "Profiles" is replaced by the "cache2" folders one level below
 * its subfolders. Other paths go through unchecked, because the shared walk drops absent roots
 * itself.
 */
#include "data/scanners/browser_cache_scanner.h"

#include "core/utils/path_text.h"
#include "platform/files/verbatim_path.h"
#include "data/paths/windows_paths.h"

namespace kelvane {

BrowserCacheScanner::BrowserCacheScanner(std::vector<std::string> cachePaths, platform::FileSystem& fs)
    : DirectoryScannerMixin(std::move(cachePaths), fs) {}

std::vector<std::string> BrowserCacheScanner::defaultCachePaths() { return WindowsPaths::browserCachePaths(); }

ScanError BrowserCacheScanner::scan(const OnItem& onItem, std::stop_token stop) {
    std::vector<std::string> roots;
    for (const std::string& path : _roots) {
        // The ending is compared exactly, case included: a trailing separator would make the path
        // count as a cache folder itself.
        if (!path.ends_with("Profiles")) {
            roots.push_back(path);
            continue;
        }
        if (!_fs.directoryExists(path)) continue;
        platform::DirListing profiles = _fs.list(path);
        // Without the profile list the category cannot be measured honestly,
        // so the scan ends here before delivering anything.
        if (profiles.error) return Message{"scan.list-failed", {{"path", path}, {"detail", *profiles.error}}};
        for (const platform::DirEntry& entry : profiles.entries) {
            if (entry.type != platform::EntryType::directory || !platform::isJoinableName(entry.name)) continue;
            std::string cache = joinPath(joinPath(path, entry.name), "cache2");
            // A profile without this folder adds no root.
            if (_fs.directoryExists(cache)) roots.push_back(cache);
        }
    }
    return scanDirectories(roots, {}, onItem, stop);
}

}  // namespace kelvane
