#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "data/platform/file_system.h"
#include "domain/scanners/junk_scanner.h"

namespace kelvane {

// What the four file-based junk scanners share: one walk over their roots
// that streams every regular file as a JunkItem, and cleaning through
// CleanerService.
class DirectoryScannerMixin : public JunkScanner {
public:
    // Decides on a file by its full path and listing entry; empty: every file.
    using FileFilter = std::function<bool(const std::string& path, const platform::DirEntry& entry)>;

    CleanReport clean(const std::vector<JunkItem>& items) override;

protected:
    // `roots`: the folders the scanner was given (for the browser scanner,
    // the paths its roots are worked out from).
    DirectoryScannerMixin(std::vector<std::string> roots, platform::FileSystem& fs);

    // Walks each root in order. Empty and absent roots contribute nothing;
    // links are never entered; an unlistable folder ends that root's walk
    // with one warning and the next root is walked. Roots naming the same
    // folder deliver its files once per root. Never fails by itself: OS
    // errors are logged, so it always ends without a ScanError.
    void scanDirectories(const std::vector<std::string>& roots, const FileFilter& filter,
                         const OnItem& onItem, std::stop_token stop) const;

    std::vector<std::string> _roots;
    platform::FileSystem& _fs;
};

}  // namespace kelvane
