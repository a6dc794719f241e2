#pragma once

#include <vector>

#include "platform/files/file_system.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/junk_item.h"

namespace kelvane {

// Permanently deletes the files the file-based junk categories found. Every
// path passes SafetyGuard first, as written and where it really leads; each
// call stands alone.
class CleanerService {
public:
    explicit CleanerService(platform::FileSystem& fs = platform::realFileSystem());

    // Handles the items in order, one at a time. Virtual items are ignored;
    // files gone since the scan are skipped without a trace; protected paths,
    // files replaced since the scan (a folder on the way swapped for a link)
    // and OS refusals become failures. Counts scan-time sizes.
    CleanReport deleteItems(const std::vector<JunkItem>& items) const;

    static constexpr const char* kProtectedReason = "受保护路径，已跳过";
    // Something other than the scanned file stands at its path now.
    static constexpr const char* kReplacedReason = "扫描后已被替换，已跳过";

private:
    platform::FileSystem& _fs;
};

}  // namespace kelvane
