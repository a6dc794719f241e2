#include "platform/system/debug_log.h"

#include <windows.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {

void writeDebugLog(const LogEntry& entry) noexcept {
    try {
        std::string line = "[" + entry.tag + "] " + entry.message;
        if (entry.error) line += ": " + *entry.error;
        if (entry.stack) line += "\n" + *entry.stack;
        line += "\n";
        OutputDebugStringW(toWide(line).c_str());
    } catch (...) {
        // Logging must never take the program down; an entry lost to memory
        // pressure is acceptable.
    }
}

}  // namespace kelvane::platform
