#pragma once

#include "data/scanners/directory_scanner_mixin.h"

namespace kelvane {

// Logs, setup logs and crash dumps below the Windows log folders, chosen by
// file extension.
class WindowsLogsScanner final : public DirectoryScannerMixin {
public:
    explicit WindowsLogsScanner(std::vector<std::string> roots = defaultRoots(),
                                platform::FileSystem& fs = platform::realFileSystem());

    static std::vector<std::string> defaultRoots();
    static bool isLogFile(const std::string& path);

    JunkCategoryType type() const override { return JunkCategoryType::windowsLogs; }
    ScanError scan(const OnItem& onItem, std::stop_token stop = {}) override;
};

}  // namespace kelvane
