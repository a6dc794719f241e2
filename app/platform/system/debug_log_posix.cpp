#include "platform/system/debug_log.h"

#include <syslog.h>

namespace kelvane::platform {

void writeDebugLog(const LogEntry& entry) noexcept {
    int priority = entry.severity >= 1000  ? LOG_ERR
                   : entry.severity >= 900 ? LOG_WARNING
                   : entry.severity >= 800 ? LOG_INFO
                                           : LOG_DEBUG;
    if (entry.error) {
        syslog(LOG_USER | priority, "[%s] %s: %s", entry.tag.c_str(), entry.message.c_str(), entry.error->c_str());
    } else {
        syslog(LOG_USER | priority, "[%s] %s", entry.tag.c_str(), entry.message.c_str());
    }
}

}  // namespace kelvane::platform
