/*
 * Keeps a self-rewriting status line on a terminal and runs long work that Ctrl+C can stop. show
 * and erase share _shownWidth under _lock, since they may be called from different threads. The
 * line has to be erased before other text goes to the same terminal. printReport and
 * reportInterrupted cover the output after the work.
 */
#include "cli/console_progress.h"

#include <cstdio>
#include <ostream>
#include <thread>

#include "cli/console_language.h"
#include "core/utils/display_width.h"
#include "platform/process/console_terminal.h"

namespace kelvane {

// One column stays free, as a terminal may wrap after its last cell and '\r' would then return to
// the wrong row. 80 columns give 79; 0 and 1 give 1.
ConsoleProgress::ConsoleProgress(std::ostream& err, bool enabled, std::size_t columns)
    : _err(err), _enabled(enabled), _columns(columns > 1 ? columns - 1 : 1) {}

ConsoleProgress::~ConsoleProgress() { erase(); }

std::string ConsoleProgress::elapsed() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start);
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(ms.count()) / 1000.0);
    return text;
}

std::string ConsoleProgress::fit(const std::string& text, std::size_t columns) {
    return std::string(fitToWidth(text, columns));
}

void ConsoleProgress::show(const std::string& text) {
    if (!_enabled) return;
    std::lock_guard hold(_lock);
    auto now = std::chrono::steady_clock::now();
    // Dropped, not queued: a text arriving within 100 ms of the last shown one does not appear.
    if (now - _last < std::chrono::milliseconds(100)) return;
    _last = now;
    std::string line = fit(elapsed() + "  " + text, _columns);
    std::size_t width = displayWidth(line);
    // Spaces over what is left of a longer previous line.
    _err << '\r' << line << std::string(_shownWidth > width ? _shownWidth - width : 0, ' ');
    _err.flush();
    // Counted in terminal cells, not bytes: 40 cells after a line of 55 need 15 spaces.
    _shownWidth = width;
}

void ConsoleProgress::erase() {
    if (!_enabled) return;
    std::lock_guard hold(_lock);
    if (_shownWidth == 0) return;
    _err << '\r' << std::string(_shownWidth, ' ') << '\r';
    _err.flush();
    _shownWidth = 0;
}

bool runInterruptible(const std::function<void(std::stop_token)>& work, const std::function<void()>& onStop) {
    platform::InterruptCatcher catcher;
    // Two tokens are in play: this source reaches the work, while `done` belongs to the watcher
    // and ends its polling.
    std::stop_source stop;
    std::jthread watcher([&](std::stop_token done) {
        while (!done.stop_requested()) {
            if (platform::InterruptCatcher::fired()) {
                stop.request_stop();
                // Runs on the watcher thread while the work may still be busy, so it must tolerate
                // a call from another thread.
                if (onStop) onStop();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    work(stop.get_token());
    watcher.request_stop();
    // Joined before the result is read, so an interrupt the watcher noticed late still counts and
    // onStop has finished before the caller's objects go away.
    watcher.join();
    return stop.stop_requested();
}

void printReport(std::ostream& out, std::ostream& err, bool partial, bool json,
                 const std::function<std::string()>& jsonText, const std::function<void(std::ostream&)>& text) {
    // Goes to err so that out holds nothing but the report and JSON stays parseable.
    if (partial) err << consoleText("console.interrupted.found") << '\n';
    if (json) {
        out << jsonText() << '\n';
    } else {
        text(out);
    }
    out.flush();
}

int reportInterrupted(std::ostream& err, const std::optional<std::string>& planFile) {
    if (planFile) err << consoleText("console.interrupted.no-plan", {{"file", *planFile}}) << '\n';
    err.flush();
    return 130;
}

}  // namespace kelvane
