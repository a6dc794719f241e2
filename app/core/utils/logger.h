#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kelvane {

enum class LogLevel { debug, info, warn, error };

// The numeric severity handed to the diagnostic log for each level.
int logSeverity(LogLevel level);
// "LogLevel.debug" and so on.
std::string logLevelName(LogLevel level);

struct LogEntry {
    std::string message;
    std::string tag;  // the logger name: the reporting component
    int severity = 0;
    std::optional<std::string> error;
    std::optional<std::string> stack;
};

// The program's one diagnostic log. Entries go to the sink the host installs,
// the platform's debug channel (a debugger or DebugView on Windows, syslog on
// Linux), never to the console: console output belongs to the command-line
// reports alone. Until a sink is installed entries are dropped, so the log
// needs nothing from the layers above it.
class AppLogger {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void debug(const std::string& message, const std::string& tag);
    static void info(const std::string& message, const std::string& tag);
    static void warn(const std::string& message, const std::string& tag);
    static void error(const std::string& message, const std::optional<std::string>& error, const std::string& tag,
                      const std::optional<std::string>& stack = std::nullopt);

    static void log(LogLevel level, const std::string& message, const std::string& tag,
                    const std::optional<std::string>& error = std::nullopt,
                    const std::optional<std::string>& stack = std::nullopt);

    static LogLevel minLevel();
    static void setMinLevel(LogLevel level);

    // Replaces where entries go (the host's debug channel, a test's capture);
    // returns the previous sink. An empty sink drops entries.
    static Sink setSink(Sink sink);
};

}  // namespace kelvane
