/*
 * Replaces the logger's sink with one that appends entries to a mutex-guarded list, and puts back
 * the sink and level it found on destruction. Nested captures must therefore end in reverse order
 * of creation.
 */
#include "support/log_capture.h"

#include <memory>
#include <mutex>

namespace kelvane::test {

struct LogCapture::Shared {
    std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture(LogLevel minLevel) : _previousLevel(AppLogger::minLevel()), _shared(new Shared) {
    Shared* shared = _shared;
    _previous = AppLogger::setSink([shared](const LogEntry& e) {
        std::lock_guard lock(shared->mutex);
        shared->entries.push_back(e);
    });
    AppLogger::setMinLevel(minLevel);
}

LogCapture::~LogCapture() {
    AppLogger::setSink(std::move(_previous));
    AppLogger::setMinLevel(_previousLevel);
    // Freed only after the sink is replaced, because the sink writes through this raw pointer.
    delete _shared;
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->entries;
}

bool LogCapture::contains(const std::string& text, const std::string& tag) const {
    // entries() returns a copy, so the search itself runs without the lock.
    for (const auto& e : entries()) {
        if (e.message.find(text) != std::string::npos && (tag.empty() || e.tag == tag)) return true;
    }
    return false;
}

}  // namespace kelvane::test
