#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>

namespace kelvane {

// Every console report is an ordered object: scripts may rely on key order.
using ReportJson = nlohmann::ordered_json;

// "mode", "portable" and "dataDir": the head every JSON report starts with.
ReportJson reportHead(const char* mode);

// "items", "bytes" and "humanSize": the "total" of a report that lists files.
ReportJson reportTotal(std::int64_t items, std::int64_t bytes);

// Compact, UTF-8 as it stands; a path with bytes that are not UTF-8 (a
// legacy file name) gets U+FFFD rather than failing the whole report.
std::string dumpReport(const ReportJson& json);

}  // namespace kelvane
