#pragma once

#include "platform/process/process_runner.h"

namespace kelvane::platform {

// Where "reg.exe" runs: the real tool on Windows. Elsewhere a stand-in answers
// "reg.exe export <key> <file> /y" in-process from the installed registry,
// writing the file reg.exe would write (UTF-16LE with BOM) and exiting 1 when
// the key does not open, and "reg.exe import <file>" likewise; any other
// command cannot be started.
ProcessRunner& regExeRunner();

}  // namespace kelvane::platform
