#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// One file, directory or "other items" summary of the disk map's size tree.
struct DiskNode {
    std::string path;
    std::string name;
    // A file's length, or every file length anywhere below a directory
    // (however deep, not only what the tree keeps).
    std::int64_t size = 0;
    bool isDirectory = false;
    // Kept children, largest first. None for files, summaries and directories
    // at the depth limit; empty for a directory with nothing to keep.
    std::optional<std::vector<DiskNode>> children;
    // A summary of this many smaller entries, named in words by whoever
    // shows it; zero for a file or a directory.
    std::int64_t summarized = 0;

    // Only a node with children can be entered on the map.
    bool isLeaf() const { return !children || children->empty(); }

    bool operator==(const DiskNode&) const = default;
};

}  // namespace kelvane
