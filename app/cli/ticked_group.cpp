#include "cli/ticked_group.h"

#include <cstdint>

#include "cli/removal_plan.h"
#include "core/utils/local_time.h"

namespace kelvane {

TickedGroup TickedGroup::tick(const DuplicateGroup& group, const std::string& keep) {
    TickedGroup result{group, std::vector<bool>(group.paths.size(), true)};
    if (group.paths.empty()) return result;
    std::size_t keeper = 0;
    if (keep == "oldest") {
        std::int64_t now = currentTimeMs();
        std::int64_t best = 0;
        for (std::size_t i = 0; i < group.paths.size(); ++i) {
            // An unreadable copy counts as the newest: it is never the keeper.
            auto entry = entryNow(group.paths[i]);
            bool readable = entry && entry->type == platform::EntryType::file && !entry->statError;
            std::int64_t t = readable ? entry->modifiedMs() : now;
            if (i == 0 || t < best) {
                best = t;
                keeper = i;
            }
        }
    }
    // A path listed twice is one file: keeping it keeps it in both places.
    for (std::size_t i = 0; i < group.paths.size(); ++i) {
        if (group.paths[i] == group.paths[keeper]) result.ticked[i] = false;
    }
    return result;
}

}  // namespace kelvane
