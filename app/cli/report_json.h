#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// Every console report is an ordered object: scripts may rely on key order.
using ReportJson = nlohmann::ordered_json;

// "mode", "portable" and "dataDir": the head every JSON report starts with.
ReportJson reportHead(const char* mode);

// "items", "bytes" and "humanSize": the "total" of a report that lists files.
ReportJson reportTotal(std::int64_t items, std::int64_t bytes);

// One entry an item, as `entryOf` writes it, in the items' order.
template <typename Item, typename EntryOf>
ReportJson reportList(const std::vector<Item>& items, EntryOf entryOf) {
    ReportJson list = ReportJson::array();
    for (const Item& item : items) list.push_back(entryOf(item));
    return list;
}

// The "total" and the "items" of a report that lists files.
template <typename Item, typename EntryOf>
void addItems(ReportJson& report, const std::vector<Item>& items, EntryOf entryOf) {
    std::int64_t bytes = 0;
    for (const Item& item : items) bytes += item.size;
    report["total"] = reportTotal(static_cast<std::int64_t>(items.size()), bytes);
    report["items"] = reportList(items, entryOf);
}

// "heldBack": what the scans since the last call left out because the
// keep-list or the machine policy holds it, each with its path, "reason"
// ("keep-list" or "held-by-policy") and the entry that held it, and
// "heldBackNotListed" with the count past the first thousand. Added only
// when something was.
void addHeldBack(ReportJson& report);

// Compact, UTF-8 as it stands; a path with bytes that are not UTF-8 (a
// legacy file name) gets U+FFFD rather than failing the whole report.
std::string dumpReport(const ReportJson& json);

}  // namespace kelvane
