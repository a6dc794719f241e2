/*
 * Runs the inherited scanDirectories over the cache folder with a filter that looks at the file
 * name alone.
 */
#include "data/scanners/thumbnail_cache_scanner.h"

#include "core/utils/ascii_text.h"
#include "data/paths/windows_paths.h"

namespace kelvane {

ThumbnailCacheScanner::ThumbnailCacheScanner(std::vector<std::string> roots, platform::FileSystem& fs)
    : DirectoryScannerMixin(std::move(roots), fs) {}

std::vector<std::string> ThumbnailCacheScanner::defaultRoots() { return {WindowsPaths::thumbnailCacheDir()}; }

bool ThumbnailCacheScanner::isCacheFile(const std::string& name) {
    std::string lower = toLowerAscii(name);
    // Prefixes are matched in lower case and the extension is ignored: "ThumbCache_96.db" passes,
    // "thumbs.db" does not.
    return lower.starts_with("thumbcache_") || lower.starts_with("iconcache_");
}

ScanError ThumbnailCacheScanner::scan(const OnItem& onItem, std::stop_token stop) {
    return scanDirectories(
        _roots, [](const std::string&, const platform::DirEntry& entry) { return isCacheFile(entry.name); }, onItem,
        stop);
}

}  // namespace kelvane
