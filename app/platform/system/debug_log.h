#pragma once

#include "core/utils/logger.h"

namespace kelvane::platform {

// Hands one entry to the OS diagnostic channel: OutputDebugStringW on Windows,
// syslog at debug priority elsewhere. Never the console.
void writeDebugLog(const LogEntry& entry) noexcept;

}  // namespace kelvane::platform
