/*
 * Passes its roots to the inherited scanDirectories with an empty filter, so no file is ruled out
 * here by name or extension.
 */
#include "data/scanners/temp_files_scanner.h"

#include "data/paths/windows_paths.h"

namespace kelvane {

TempFilesScanner::TempFilesScanner(std::vector<std::string> roots, platform::FileSystem& fs)
    : DirectoryScannerMixin(std::move(roots), fs) {}

std::vector<std::string> TempFilesScanner::defaultRoots() {
    return {WindowsPaths::userTemp(), WindowsPaths::windowsTemp()};
}

ScanError TempFilesScanner::scan(const OnItem& onItem, std::stop_token stop) {
    return scanDirectories(_roots, {}, onItem, stop);
}

}  // namespace kelvane
