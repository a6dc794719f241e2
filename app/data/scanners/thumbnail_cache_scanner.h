#pragma once

#include "data/scanners/directory_scanner_mixin.h"

namespace kelvane {

// The thumbnail and icon cache databases of the file manager, which it
// rebuilds on demand.
class ThumbnailCacheScanner final : public DirectoryScannerMixin {
public:
    explicit ThumbnailCacheScanner(std::vector<std::string> roots = defaultRoots(),
                                   platform::FileSystem& fs = platform::realFileSystem());

    static std::vector<std::string> defaultRoots();
    static bool isCacheFile(const std::string& name);

    JunkCategoryType type() const override { return JunkCategoryType::thumbnailCache; }
    ScanError scan(const OnItem& onItem, std::stop_token stop = {}) override;
};

}  // namespace kelvane
