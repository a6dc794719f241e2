#include "platform/process/system_commands.h"

namespace kelvane::platform {

SystemCommand dnsFlushCommand() { return {"resolvectl", {"flush-caches"}}; }

std::string regExeProgram() { return "reg.exe"; }

}  // namespace kelvane::platform
