#pragma once

#include "data/scanners/directory_scanner_mixin.h"

namespace kelvane {

// The disk caches of the browsers: fixed folders for the default profile of
// the two Chromium browsers, and the "cache2" folder of every Firefox profile
// (found below a path ending in "Profiles").
class BrowserCacheScanner final : public DirectoryScannerMixin {
public:
    explicit BrowserCacheScanner(std::vector<std::string> cachePaths = defaultCachePaths(),
                                 platform::FileSystem& fs = platform::realFileSystem());

    static std::vector<std::string> defaultCachePaths();

    JunkCategoryType type() const override { return JunkCategoryType::browserCache; }
    ScanError scan(const OnItem& onItem, std::stop_token stop = {}) override;
};

}  // namespace kelvane
