#pragma once

#include <ostream>

#include "cli/report_json.h"
#include "domain/entities/scan_gaps.h"

namespace kelvane {

// Says on `err` what a search left out (folders it could not read, the file
// limit it stopped at); nothing when it covered the whole tree.
void warnGaps(const ScanGaps& gaps, std::ostream& err);

// "unreadable" (folders), "limit" (the file limit the search stopped at, or
// null) and "interrupted"; "partial" is true when the search was stopped or
// left anything out.
void addGaps(ReportJson& report, const ScanGaps& gaps, bool interrupted);

// A root that exists but cannot be listed is no empty result: the message,
// and the exit code of a missing root.
int refuseUnreadableRoot(const ScanGaps::Failure& root, std::ostream& err);

}  // namespace kelvane
