#pragma once

#include <string>
#include <vector>

#include "core/utils/logger.h"

namespace kelvane::test {

// Collects every log entry while alive and restores the previous sink and
// level afterwards.
class LogCapture {
public:
    explicit LogCapture(LogLevel minLevel = LogLevel::debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // True when some entry's message contains `text` (and carries `tag`, if given).
    bool contains(const std::string& text, const std::string& tag = {}) const;

private:
    AppLogger::Sink _previous;
    LogLevel _previousLevel;
    struct Shared;
    Shared* _shared;
};

}  // namespace kelvane::test
