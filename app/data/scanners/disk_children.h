#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/entities/disk_node.h"

namespace kelvane {

// One entry of a kept directory until the directory is finished: a file's
// name and size, or which of the subdirectory nodes stands there.
struct DiskKid {
    std::string name;
    std::int64_t size = 0;
    std::int32_t sub = -1;
};

// A kept directory's children as the disk map holds them: the entries above
// size 0, largest first (equal sizes in the order they came), at most
// `maxChildren`, the smallest folded into a last "(其它 N 项)" summary. Every node is made or moved once: nodes are
// large, and moving them about inside the sort cost more than the walk.
// Empties `kids` and `subNodes`.
std::vector<DiskNode> finishDiskChildren(const std::string& dirPath, std::vector<DiskKid>& kids,
                                         std::vector<DiskNode>& subNodes, std::size_t maxChildren);

}  // namespace kelvane
