#include "cli/report_json.h"

#include "core/utils/app_paths.h"

namespace kelvane {

ReportJson reportHead(const char* mode) {
    ReportJson head;
    head["mode"] = mode;
    head["portable"] = AppPaths::isPortable();
    head["dataDir"] = AppPaths::dataDir();
    return head;
}

std::string dumpReport(const ReportJson& json) {
    return json.dump(-1, ' ', false, ReportJson::error_handler_t::replace);
}

}  // namespace kelvane
