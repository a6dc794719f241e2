/*
 * Runs the inherited scanDirectories over the Windows log folders, keeping the files whose path
 * ends in a listed extension.
 */
#include "data/scanners/windows_logs_scanner.h"

#include "core/utils/ascii_text.h"
#include "data/paths/windows_paths.h"

namespace kelvane {

WindowsLogsScanner::WindowsLogsScanner(std::vector<std::string> roots, platform::FileSystem& fs)
    : DirectoryScannerMixin(std::move(roots), fs) {}

std::vector<std::string> WindowsLogsScanner::defaultRoots() { return WindowsPaths::windowsLogDirs(); }

bool WindowsLogsScanner::isLogFile(const std::string& path) {
    std::string lower = toLowerAscii(path);
    // Only the end of the path counts: "setup.LOG" and "cbs.log.old" pass, "setup.log.1" does not.
    // New entries must be lower case.
    for (std::string_view ext : {".log", ".dmp", ".etl", ".evtx", ".cab", ".old"}) {
        if (lower.ends_with(ext)) return true;
    }
    return false;
}

ScanError WindowsLogsScanner::scan(const OnItem& onItem, std::stop_token stop) {
    return scanDirectories(
        _roots, [](const std::string& path, const platform::DirEntry&) { return isLogFile(path); }, onItem, stop);
}

}  // namespace kelvane
