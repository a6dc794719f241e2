#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "domain/scanners/junk_scanner.h"

namespace kelvane {

// What the four file-based junk scanners share: one walk over their roots
// that streams every regular file as a JunkItem, and cleaning through
// CleanerService.
class DirectoryScannerMixin : public JunkScanner {
public:
    // Decides on a file by its full path and listing entry; empty: every file.
    using FileFilter = std::function<bool(const std::string& path, const platform::DirEntry& entry)>;

    CleanReport clean(const std::vector<JunkItem>& items, const RemovalControl& control = {}) override;

    std::int64_t unreadableFolders() const override { return _unreadable.load(); }

protected:
    // `roots`: the folders the scanner was given (for the browser scanner,
    // the paths its roots are worked out from).
    DirectoryScannerMixin(std::vector<std::string> roots, platform::FileSystem& fs);

    // Walks each root in order. Empty and absent roots contribute nothing;
    // links are never entered; a root that JunkRootPolicy refuses is not
    // walked at all, and Kelvane's own folders (OwnData) are left out. A
    // folder that cannot be listed is skipped with one warning and counted,
    // and the walk goes on with the rest of the tree: ending there would
    // leave every later file silently uncounted. Roots naming the same folder
    // deliver its files once per root. Returns the refusals, or nullopt when
    // every root could be walked.
    ScanError scanDirectories(const std::vector<std::string>& roots, const FileFilter& filter, const OnItem& onItem,
                              std::stop_token stop) const;

    std::vector<std::string> _roots;
    platform::FileSystem& _fs;

private:
    // Of the last scan; a consumer on another thread may read it.
    mutable std::atomic<std::int64_t> _unreadable{0};
};

}  // namespace kelvane
