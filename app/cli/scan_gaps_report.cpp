/*
 * Turns the gaps of a search into console warnings, report keys and an exit code.
 */
#include "cli/scan_gaps_report.h"

#include "cli/console_language.h"

namespace kelvane {

void warnGaps(const ScanGaps& gaps, std::ostream& err) {
    if (gaps.unreadableFolders > 0) {
        err << consoleText("console.unreadable-folders", {{"n", groupedNumber(gaps.unreadableFolders)}}) << '\n';
    }
    if (gaps.limit > 0) err << consoleText("console.scan-limit", {{"n", groupedNumber(gaps.limit)}}) << '\n';
}

void addGaps(ReportJson& report, const ScanGaps& gaps, bool interrupted) {
    // An interruption counts as partial even when the gaps themselves record nothing.
    report["partial"] = interrupted || gaps.partial();
    report["interrupted"] = interrupted;
    report["unreadable"] = gaps.unreadableFolders;
    // Zero means no limit was hit and is written as null, so the key is present either way.
    report["limit"] = gaps.limit > 0 ? ReportJson(gaps.limit) : ReportJson(nullptr);
}

int refuseUnreadableRoot(const ScanGaps::Failure& root, std::ostream& err) {
    err << consoleText("console.unreadable-root", {{"root", root.path}, {"error", root.message}}) << '\n';
    return 66;
}

}  // namespace kelvane
