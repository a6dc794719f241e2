/*
 * Matches the first argument against the console commands and runs the one it names; when nothing
 * matches, the empty result tells the caller to open the window. Help and version are answered on
 * the spot, scan and clean go to the runner's own handlers, and the other words go to a
 * ModuleCommands that shares the same three streams. Options of scan and clean are gathered here
 * into CliOptions, and the first argument that fits no option ends the parse with a message and
 * the help on the error stream.
 */
#include "cli/cli_runner.h"

#include <ostream>
#include <string_view>

#include "cli/module_commands.h"
#include "core/utils/ascii_text.h"

namespace kelvane {
namespace {

constexpr std::string_view kVersionLine = "kelvane 0.3.0 (Community)";
// Both prefixes include the equals sign, so a bare "--category" or "--plan" does not match and is
// reported as an unknown option.
constexpr std::string_view kCategoryPrefix = "--category=";
constexpr std::string_view kPlanPrefix = "--plan=";

// Column positions matter here: usage texts start at column 37, option texts
// at 26. Scripts may read the first 20 lines; later blocks only add.
constexpr const char* kHelpLines[] = {
    "Kelvane \u2014 Windows disk cleaner",
    "",
    "Usage:",
    "  kelvane.exe                        Launch the GUI",
    "  kelvane.exe scan [options]         Scan junk categories and print result",
    "  kelvane.exe clean [options]        Scan + delete (cannot be undone)",
    "  kelvane.exe --help",
    "  kelvane.exe --version",
    "",
    "Scan/clean options:",
    "  --json                  Emit JSON to stdout (default: text)",
    "  --category=<id,\u2026>       Restrict to comma-separated categories.",
    "                          Available: temp, browser-cache, windows-logs,",
    "                                     thumbnail-cache, recycle-bin, dns-cache",
    "  --yes                   (clean only) skip the confirmation prompt",
    "",
    "Examples:",
    "  kelvane.exe scan --json",
    "  kelvane.exe scan --category=temp,browser-cache",
    "  kelvane.exe clean --category=temp --yes",
    "",
    "In a console:",
    "  kelvane <command> [options]        Type \"kelvane\": cmd and PowerShell run",
    "                                     kelvane.com, which waits and reads answers;",
    "                                     kelvane.exe is for Explorer and shortcuts",
    "",
    "Module commands (each also takes --json):",
    "  kelvane.exe residue [options]      Uninstall leftovers no program claims",
    "  kelvane.exe large <root> [options] Files at or above a size, largest first",
    "  kelvane.exe dups <root>[;<root>\u2026]  Groups of files with identical content",
    "  kelvane.exe diskmap <root>         Folder sizes, largest first",
    "  kelvane.exe programs [options]     Installed programs",
    "  kelvane.exe startup [options]      What Windows starts at log-on",
    "  kelvane.exe apply <plan> [--yes]   Remove what a plan still lists, if unchanged",
    "",
    "Module options:",
    "  --kind=<files,\u2026>        (residue) files, registry, shortcuts",
    "  --min=<size>            (large, dups) bytes, or 100M, 1.5G; default 100M, 1M",
    "  --ext=<iso,zip,\u2026>       (large) only these extensions",
    "  --keep=first|oldest     (dups) the copy left unticked; default first",
    "  --depth=<n>             (diskmap) levels below the root; default 2",
    "  --top=<n>               (diskmap) largest children per folder, default 10;",
    "                          (large) plan the n largest files",
    "  --query=<text>          (programs) name or publisher contains it",
    "  --sort=<order>          (programs) name, size, date or publisher",
    "  --plan=<file>           (clean, residue, large, dups, startup) write what",
    "                          would be removed to a plan file and remove nothing",
    "  --select=all            (residue, large) plan every item listed",
    "  --select=<id,\u2026>         (startup) plan these items (ids as listed), or all",
};

}  // namespace

// The streams are kept as references and must outlive the runner.
CliRunner::CliRunner(std::ostream& out, std::ostream& err, std::istream& in, JunkScannerFactory scanners)
    : _scanners(std::move(scanners)), _out(out), _err(err), _in(in) {}

// Only the first argument can name a command, and the match is exact and case-sensitive: "scan
// --json" runs a scan, while "--json scan" or "Scan" falls through to the window.
std::optional<int> CliRunner::tryRunCli(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args.front();
    // A view into `args`, not a copy, so `args` must stay alive and unchanged until the command
    // returns. The empty check above makes the step past the first element valid; with one
    // argument the view is simply empty.
    std::span<const std::string> rest(args.begin() + 1, args.end());
    if (first == "--help" || first == "-h" || first == "help") {
        _printHelp(_out);
        _out.flush();
        return kExitOk;
    }
    if (first == "scan") return _runScan(rest);
    if (first == "clean") return _runClean(rest);
    if (first == "--version" || first == "-v" || first == "version") {
        _out << kVersionLine << '\n';
        _out.flush();
        return kExitOk;
    }
    // Built only after the runner's own words have failed to match. A new module command needs its
    // line below, before the final nullopt, or its name would start the window instead.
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

// The sink is a parameter because help that was asked for belongs on standard output, while help
// after a mistake goes to the error stream. Flushing is left to the caller. CommandArgs::parse
// prints its help through here too.
void CliRunner::_printHelp(std::ostream& sink) {
    for (const char* line : kHelpLines) sink << line << '\n';
}

// Reads the arguments left to right: a second "--plan=" replaces the first, while a second
// "--category=" adds to the list. Ids are not checked here, only split.
std::optional<CliOptions> CliRunner::_parseOptions(std::span<const std::string> args) {
    CliOptions options;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--yes" || arg == "-y") {
            options.yes = true;
        } else if (std::string_view(arg).starts_with(kPlanPrefix)) {
            options.plan = arg.substr(kPlanPrefix.size());
        } else if (std::string_view(arg).starts_with(kCategoryPrefix)) {
            std::string_view list = std::string_view(arg).substr(kCategoryPrefix.size());
            // Cuts at each comma and keeps the order: "temp,, dns-cache" gives "temp", an empty
            // piece that is dropped, and "dns-cache" without its space. After the last comma
            // `find` returns npos, so `substr` takes the whole remainder. The break must come
            // before `remove_prefix`, since npos + 1 wraps to 0 and the loop would never end.
            while (true) {
                auto comma = list.find(',');
                auto piece = trimAscii(list.substr(0, comma));
                if (!piece.empty()) options.categories.emplace_back(piece);
                if (comma == std::string_view::npos) break;
                list.remove_prefix(comma + 1);
            }
        } else {
            // Plain words land here as well, because scan and clean take options only; the module
            // commands' parser collects such words instead.
            _err << "Unknown option: " << arg << '\n';
            _printHelp(_err);
            _err.flush();
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace kelvane
