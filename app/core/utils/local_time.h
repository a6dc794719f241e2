#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

// A moment as the local wall clock shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// `ms` (since 1970-01-01 UTC) in the process's local time zone; moments the
// C library cannot convert (before 1970 on Windows) give 1970-01-01 00:00:00.
LocalDateTime toLocalDateTime(std::int64_t ms);

// "YYYY-MM-DD" of `ms` in local time, month and day zero-padded.
std::string formatLocalDate(std::int64_t ms);

// The current time, ms since 1970-01-01 UTC.
std::int64_t currentTimeMs();

}  // namespace kelvane
