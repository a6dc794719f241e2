#include "cli/cli_runner.h"

#include <ostream>
#include <span>

#include "cli/clean_command.h"
#include "cli/help_text.h"
#include "cli/module_commands.h"
#include "cli/scan_command.h"

namespace kelvane {

CliRunner::CliRunner(std::ostream& out, std::ostream& err, std::istream& in, JunkScannerFactory scanners)
    : _scanners(scanners ? std::move(scanners) : JunkScannerFactory(makeJunkScanner)),
      _out(out),
      _err(err),
      _in(in) {}

std::optional<int> CliRunner::tryRunCli(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args.front();
    std::span<const std::string> rest(args.begin() + 1, args.end());
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp(_out);
        _out.flush();
        return kExitOk;
    }
    if (first == "--version" || first == "-v" || first == "version") {
        printVersion(_out);
        _out.flush();
        return kExitOk;
    }
    if (first == "scan") return ScanCommand(rest, _scanners, _out, _err).run();
    if (first == "clean") return CleanCommand(rest, _scanners, _out, _err, _in).run();
    ModuleCommands modules(_out, _err, _in);
    if (first == "residue") return modules.runResidue(rest);
    if (first == "large") return modules.runLarge(rest);
    if (first == "dups") return modules.runDups(rest);
    if (first == "diskmap") return modules.runDiskMap(rest);
    if (first == "programs") return modules.runPrograms(rest);
    if (first == "startup") return modules.runStartup(rest);
    if (first == "apply") return modules.runApply(rest);
    return std::nullopt;
}

}  // namespace kelvane
