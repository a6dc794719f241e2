#include "cli/report_json.h"

#include "data/paths/app_paths.h"
#include "core/utils/file_size_formatter.h"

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

std::string dumpReport(const ReportJson& json) {
    return json.dump(-1, ' ', false, ReportJson::error_handler_t::replace);
}

}  // namespace kelvane
