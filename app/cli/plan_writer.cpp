#include "cli/plan_writer.h"

#include <cstdint>
#include <ostream>

#include "core/utils/file_size_formatter.h"

namespace kelvane {

int writePlan(const RemovalPlan& plan, const std::string& file, bool json, std::ostream& out, std::ostream& err) {
    if (auto error = plan.save(file)) {
        err << "kelvane: cannot write plan " << file << ": " << *error << '\n';
        return 73;
    }
    std::int64_t bytes = 0;
    for (const PlanEntry& e : plan.entries) bytes += e.size;
    (json ? err : out) << "Plan written to " << file << ": " << plan.entries.size() << " item(s) / "
                       << FileSizeFormatter::format(bytes)
                       << ". Nothing was removed; review it, then run: kelvane apply " << file << '\n';
    return 0;
}

}  // namespace kelvane
