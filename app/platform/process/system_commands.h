#pragma once

#include <string>
#include <vector>

namespace kelvane::platform {

struct SystemCommand {
    std::string program;
    std::vector<std::string> args;
};

// The command that flushes the OS's DNS resolver cache: ipconfig /flushdns
// through the command interpreter on Windows, resolvectl flush-caches on the
// stand-in.
SystemCommand dnsFlushCommand();

// The registry tool by its full path in the system folder on Windows (a bare
// "reg.exe" would be looked up in the program's and the current folder
// first); "reg.exe", which the in-process stand-in answers, elsewhere.
std::string regExeProgram();

}  // namespace kelvane::platform
