/*
 * Saves a removal plan, then confirms it with the entry count and total size. A failed save
 * returns before the confirmation, so exit code 0 is given only after save() reported no error.
 */
#include "cli/plan_writer.h"

#include <cstdint>
#include <ostream>

#include "cli/console_language.h"
#include "core/utils/file_size_formatter.h"

namespace kelvane {

int writePlan(const RemovalPlan& plan, const std::string& file, bool json, std::ostream& out, std::ostream& err) {
    if (auto error = plan.save(file)) {
        err << consoleText("console.plan.write-failed", {{"file", file}, {"error", *error}}) << '\n';
        return 73;
    }
    // Adds up the sizes recorded when planning; the disk is not measured again.
    std::int64_t bytes = 0;
    for (const PlanEntry& e : plan.entries) bytes += e.size;
    (json ? err : out) << consoleText("console.plan.written", {{"file", file},
                                                               {"n", groupedNumber(plan.entries.size())},
                                                               {"size", FileSizeFormatter::format(bytes)}})
                       << '\n';
    return 0;
}

}  // namespace kelvane
