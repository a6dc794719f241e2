/*
 * Hands the first argument to a matching command object and returns its exit code. tryRunCli sets
 * the console language and calls _run, which answers help and version itself, lets the policy
 * refuse, and then compares the command words. A word that matches nothing gives nullopt, which no
 * exit code can be mistaken for.
 */
#include "cli/cli_runner.h"

#include <ostream>
#include <span>

#include "cli/apply_command.h"
#include "cli/clean_command.h"
#include "cli/console_language.h"
#include "cli/disk_map_command.h"
#include "cli/duplicates_command.h"
#include "cli/help_text.h"
#include "cli/history_command.h"
#include "cli/large_files_command.h"
#include "cli/policy_gate.h"
#include "cli/programs_command.h"
#include "cli/residue_command.h"
#include "cli/restore_command.h"
#include "cli/scan_command.h"
#include "cli/startup_command.h"
#include "data/policy/keep_list.h"

namespace kelvane {

// An empty factory is replaced here, so scan and clean receive a callable one. The streams are
// held by reference and must outlive the runner.
CliRunner::CliRunner(std::ostream& out, std::ostream& err, std::istream& in, JunkScannerFactory scanners,
                     std::string languageCode)
    : _scanners(scanners ? std::move(scanners) : JunkScannerFactory(makeJunkScanner)),
      _languageCode(std::move(languageCode)),
      _out(out),
      _err(err),
      _in(in) {}

std::optional<int> CliRunner::tryRunCli(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    // Lives until _run has returned, so the command prints in _languageCode; the destructor then
    // restores the previous language.
    ConsoleLanguage language(_languageCode);
    return _run(args);
}

std::optional<int> CliRunner::_run(const std::vector<std::string>& args) {
    const std::string& first = args.front();
    // args has at least one word here because tryRunCli returned early on an empty list; a lone
    // command word gives an empty span.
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
    // Asked before a command object exists, so a refused command has not started any work. Help
    // and version are handled above and answer under any policy.
    if (auto refused = policyRefusal(first, rest, KeepList::current()->policy(), _err)) return *refused;
    if (first == "scan") return ScanCommand(rest, _scanners, _out, _err).run();
    if (first == "clean") return CleanCommand(rest, _scanners, _out, _err, _in).run();
    if (first == "residue") return ResidueCommand(rest, _out, _err).run();
    if (first == "large") return LargeFilesCommand(rest, _out, _err).run();
    if (first == "dups") return DuplicatesCommand(rest, _out, _err).run();
    if (first == "diskmap") return DiskMapCommand(rest, _out, _err).run();
    if (first == "programs") return ProgramsCommand(rest, _out, _err).run();
    if (first == "startup") return StartupCommand(rest, _out, _err).run();
    if (first == "apply") return ApplyCommand(rest, _out, _err, _in).run();
    if (first == "history") return HistoryCommand(rest, _out, _err).run();
    if (first == "restore") return RestoreCommand(rest, _out, _err, _in).run();
    return std::nullopt;
}

}  // namespace kelvane
