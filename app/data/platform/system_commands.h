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

}  // namespace kelvane::platform
