/*
 * Passes log entries at or above a minimum level to one replaceable sink. The level shortcuts all
 * end in log, which filters, builds the entry and calls the sink. The level and the sink are
 * shared by the whole process, and the functions that touch them take the same mutex.
 */
#include "core/utils/logger.h"

#include <mutex>

namespace kelvane {
namespace {

// Scanners run off the UI thread and log from there, so the sink and the
// level are guarded.
std::mutex& logMutex() {
    // Created on first use, so logging during the start-up of other static objects finds it ready.
    static std::mutex m;
    return m;
}
// Debug entries are dropped until setMinLevel lowers this.
LogLevel g_minLevel = LogLevel::info;
AppLogger::Sink g_sink;

}  // namespace

int logSeverity(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return 500;
        case LogLevel::info: return 800;
        case LogLevel::warn: return 900;
        case LogLevel::error: return 1000;
    }
    return 0;
}

std::string logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "LogLevel.debug";
        case LogLevel::info: return "LogLevel.info";
        case LogLevel::warn: return "LogLevel.warn";
        case LogLevel::error: return "LogLevel.error";
    }
    return "LogLevel.info";
}

void AppLogger::debug(const std::string& message, const std::string& tag) { log(LogLevel::debug, message, tag); }
void AppLogger::info(const std::string& message, const std::string& tag) { log(LogLevel::info, message, tag); }
void AppLogger::warn(const std::string& message, const std::string& tag) { log(LogLevel::warn, message, tag); }
void AppLogger::error(const std::string& message, const std::optional<std::string>& error, const std::string& tag,
                      const std::optional<std::string>& stack) {
    log(LogLevel::error, message, tag, error, stack);
}

void AppLogger::log(LogLevel level, const std::string& message, const std::string& tag,
                    const std::optional<std::string>& error, const std::optional<std::string>& stack) {
    // Held while the sink runs, so entries arrive one at a time. The mutex is not recursive: a
    // sink must not call back into AppLogger's logging, level or sink functions.
    std::lock_guard lock(logMutex());
    // Relies on LogLevel being declared from least to most severe.
    if (static_cast<int>(level) < static_cast<int>(g_minLevel)) return;
    LogEntry entry{message, tag, logSeverity(level), error, stack};
    if (g_sink) g_sink(entry);
}

LogLevel AppLogger::minLevel() {
    std::lock_guard lock(logMutex());
    return g_minLevel;
}

void AppLogger::setMinLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    g_minLevel = level;
}

AppLogger::Sink AppLogger::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    // Swapped under the lock, so no log call is still inside the old sink when the caller receives
    // it.
    auto previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

}  // namespace kelvane
