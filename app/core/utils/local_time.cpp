/*
 * Converts epoch milliseconds to local calendar fields and date text, and reads the current time
 * in the same unit.
 */
#include "core/utils/local_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace kelvane {

// For -1 ms the division gives 0 and the negative remainder lowers it to second -1.
LocalDateTime toLocalDateTime(std::int64_t ms) {
    // Floor division, so a moment just before the epoch stays before it.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm tm{};
#ifdef _WIN32
    // The two platform functions take their arguments in opposite order and report success
    // differently.
    bool ok = localtime_s(&tm, &seconds) == 0;
#else
    bool ok = localtime_r(&seconds, &tm) != nullptr;
#endif
    if (!ok) return {};
    // The C library counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string formatLocalDate(std::int64_t ms) {
    LocalDateTime local = toLocalDateTime(ms);
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", local.year, local.month, local.day);
    return text;
}

std::int64_t currentTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace kelvane
