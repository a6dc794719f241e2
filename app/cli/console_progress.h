#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

namespace kelvane {

// One status line on a terminal that rewrites itself while a long command
// works, and is erased when it ends. Off (it writes nothing) when standard
// error is redirected, so a log or a JSON consumer never sees it.
class ConsoleProgress {
public:
    ConsoleProgress(std::ostream& err, bool enabled, std::size_t columns = 80);
    ~ConsoleProgress();
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    // From any thread. Shown at most every 100 ms, after the elapsed time.
    void show(const std::string& text);
    void erase();

    // "12.3s", the elapsed time since the line was made.
    std::string elapsed() const;
    // `text` cut to at most `columns` terminal cells, whole characters only.
    static std::string fit(const std::string& text, std::size_t columns);

private:
    std::ostream& _err;
    bool _enabled;
    std::size_t _columns;
    std::mutex _lock;
    std::size_t _shownWidth = 0;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _last{};
};

// Runs `work` with a token that Ctrl+C trips (`onStop` runs as well, for an
// engine that stops by a call). True when it was interrupted.
bool runInterruptible(const std::function<void(std::stop_token)>& work, const std::function<void()>& onStop = {});

// A command's report on `out`: `jsonText` as one line, or `text`. When Ctrl+C
// cut the scan short (`partial`), `err` says first that this is only part of
// it.
void printReport(std::ostream& out, std::ostream& err, bool partial, bool json,
                 const std::function<std::string()>& jsonText, const std::function<void(std::ostream&)>& text);

// Ctrl+C stopped the scan: a plan from half a scan would mislead, so none is
// written, and `err` says so when one was asked for. Returns the exit code, 130.
int reportInterrupted(std::ostream& err, const std::optional<std::string>& planFile);

}  // namespace kelvane
