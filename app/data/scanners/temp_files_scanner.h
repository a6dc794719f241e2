#pragma once

#include "data/scanners/directory_scanner_mixin.h"

namespace kelvane {

// Every file below %TEMP% and the Windows temp folder.
class TempFilesScanner final : public DirectoryScannerMixin {
public:
    explicit TempFilesScanner(std::vector<std::string> roots = defaultRoots(),
                              platform::FileSystem& fs = platform::realFileSystem());

    static std::vector<std::string> defaultRoots();

    JunkCategoryType type() const override { return JunkCategoryType::tempFiles; }
    ScanError scan(const OnItem& onItem, std::stop_token stop = {}) override;
};

}  // namespace kelvane
