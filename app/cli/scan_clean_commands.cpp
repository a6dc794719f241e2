#include <ostream>

#include "cli/cli_runner.h"

namespace kelvane {

// The junk categories arrive with the scanners; until then the commands only
// validate their options.
int CliRunner::_runScan(std::span<const std::string> args) {
    auto options = _parseOptions(args);
    if (!options) return kExitUsage;
    _err << "scan: no junk categories are available in this build yet\n";
    return kExitOk;
}

int CliRunner::_runClean(std::span<const std::string> args) {
    auto options = _parseOptions(args);
    if (!options) return kExitUsage;
    _err << "clean: no junk categories are available in this build yet\n";
    return kExitOk;
}

}  // namespace kelvane
