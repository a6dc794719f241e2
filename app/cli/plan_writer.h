#pragma once

#include <iosfwd>
#include <string>

#include "cli/removal_plan.h"

namespace kelvane {

// Writes `plan` to `file` and says so on `out` (on `err` with --json, whose
// standard output is the report). 0, or 73 when the file could not be
// written.
int writePlan(const RemovalPlan& plan, const std::string& file, bool json, std::ostream& out, std::ostream& err);

}  // namespace kelvane
