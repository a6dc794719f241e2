/*
 * Builds the JSON pieces the console commands share: the head, the totals, the list of held-back
 * entries and the final text. A command fills one ordered object through these helpers and passes
 * it to dumpReport last.
 */
#include "cli/report_json.h"

#include "data/paths/app_paths.h"
#include "core/utils/file_size_formatter.h"
#include "data/policy/keep_list.h"

namespace kelvane {

ReportJson reportHead(const char* mode) {
    ReportJson head;
    head["mode"] = mode;
    head["portable"] = AppPaths::isPortable();
    head["dataDir"] = AppPaths::dataDir();
    return head;
}

ReportJson reportTotal(std::int64_t items, std::int64_t bytes) {
    ReportJson total;
    total["items"] = items;
    total["bytes"] = bytes;
    total["humanSize"] = FileSizeFormatter::format(bytes);
    return total;
}

void addHeldBack(ReportJson& report) {
    // Taking also starts the next collection, so call this once a report, after the scans it
    // covers; a second call would not see the same entries again.
    const auto held = KeepList::current()->takeHeldBack();
    if (held.noted.empty()) return;
    ReportJson list = ReportJson::array();
    for (const auto& h : held.noted) {
        ReportJson entry;
        entry["path"] = h.path;
        entry["reason"] = removalOutcomeId(h.hold.outcome());
        entry["entry"] = h.hold.entry;
        list.push_back(std::move(entry));
    }
    report["heldBack"] = std::move(list);
    if (held.more > 0) report["heldBackNotListed"] = held.more;
}

std::string dumpReport(const ReportJson& json) {
    return json.dump(-1, ' ', false, ReportJson::error_handler_t::replace);
}

}  // namespace kelvane
