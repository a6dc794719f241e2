#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/entities/disk_node.h"

namespace kelvane::test {

// The NTFS images tests/ntfs/make_images.sh made for this run, and the
// kernel's listing of each mounted tree beside it.
class NtfsImages {
public:
    // The folder named by KELVANE_NTFS_IMAGES; `skipReason` says why there
    // are none (not set, or the script could not make them here).
    NtfsImages();
    const std::optional<std::string>& skipReason() const { return _skip; }

    std::string image(const std::string& name) const;
    std::string mount(const std::string& name) const;  // the read-only mount (POSIX only)

    struct Listed {
        char type = 'f';  // f, d, l as find says
        std::int64_t size = 0;
        std::uint64_t inode = 0;
        std::uint32_t links = 1;
        std::int64_t modifiedMs = 0;
        std::string path;  // relative, '/' between names
    };
    std::vector<Listed> listing(const std::string& name) const;

private:
    std::string _dir;
    std::optional<std::string> _skip;
};

// The tree a walk in the listing's order builds below `root`: every level
// kept and no cap, each file counted once at its first name met, links
// counted for nothing.
DiskNode treeFromListing(const std::string& root, const std::vector<NtfsImages::Listed>& listing);

// Children in one order (largest first, equal sizes by name), so trees whose
// listings came in different orders compare. Where a summary folds the
// smallest, the children of the size at the cut are named by size only:
// which of several equal sizes is kept follows the listing order, which
// ntfs-3g (index blocks in disk order) and NTFS (name order) give apart.
DiskNode normalizedTree(DiskNode node);

// The paths of `node` with the root's text `from` replaced by `to`.
DiskNode rerooted(DiskNode node, const std::string& from, const std::string& to);

}  // namespace kelvane::test
