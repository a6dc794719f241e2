/*
 * Turns one directory's collected entries into its final child nodes: indices are filtered and
 * sorted, then nodes are made or moved only for the entries kept. The walk's `release` calls it
 * once the last subdirectory has stored its node, so each `sub` points at a finished one.
 */
#include "data/scanners/disk_children.h"

#include <algorithm>

#include "core/utils/path_text.h"

namespace kelvane {

std::vector<DiskNode> finishDiskChildren(const std::string& dirPath, std::vector<DiskKid>& kids,
                                         std::vector<DiskNode>& subNodes, std::size_t maxChildren) {
    auto sizeOf = [&](const DiskKid& kid) { return kid.sub < 0 ? kid.size : subNodes[kid.sub].size; };
    std::vector<std::uint32_t> order;
    order.reserve(kids.size());
    for (std::uint32_t i = 0; i < kids.size(); ++i) {
        if (sizeOf(kids[i]) > 0) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return sizeOf(kids[a]) > sizeOf(kids[b]); });
    // The summary takes one of the places: with a cap of 200, 200 entries all show, but 201 show
    // 199 and fold 2. `maxChildren` must be at least 1, since the subtraction is unsigned.
    const std::size_t shown = order.size() <= maxChildren ? order.size() : maxChildren - 1;
    std::vector<DiskNode> nodes;
    nodes.reserve(std::min(order.size(), maxChildren));
    for (std::size_t i = 0; i < shown; ++i) {
        DiskKid& kid = kids[order[i]];
        if (kid.sub < 0) {
            // Braces evaluate left to right, so the path is joined before the name is moved away.
            nodes.push_back(DiskNode{joinPath(dirPath, kid.name), std::move(kid.name), kid.size, false, {}});
        } else {
            nodes.push_back(std::move(subNodes[kid.sub]));
        }
    }
    if (shown < order.size()) {
        std::int64_t rest = 0;
        for (std::size_t i = shown; i < order.size(); ++i) rest += sizeOf(kids[order[i]]);
        // '<' cannot begin a Windows file name, so the summary's path never
        // stands for a real entry; its words are chosen where it is shown.
        const std::string name = "<others>";
        nodes.push_back(DiskNode{
            joinPath(dirPath, name), name, rest, false, {}, static_cast<std::int64_t>(order.size() - shown)});
    }
    kids = {};
    subNodes = {};
    return nodes;
}

}  // namespace kelvane
