/*
 * Prints the fixed help and version texts to a stream the caller chooses. The texts are
 * compile-time constants and nothing is looked up while printing. Defaults named in them are plain
 * words: the 100M and 1M given for --min repeat the constants 100 * 1024 * 1024 and 1024 * 1024 in
 * the large and dups commands, so a change there has to be made here too.
 */
#include "cli/help_text.h"

#include <ostream>
#include <string_view>

namespace kelvane {
namespace {

// Holds no line end of its own; printVersion adds it. The help lines do not mention the version.
constexpr std::string_view kVersionLine = "kelvane 0.3.0 (Community)";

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
    "  --engine=auto|mft|walk  (diskmap, large) read the NTFS file table (mft; an",
    "                          image file as <root>), walk the folders, or auto",
    "  --query=<text>          (programs) name or publisher contains it",
    "  --sort=<order>          (programs) name, size, date or publisher",
    "  --plan=<file>           (clean, residue, large, dups, startup) write what",
    "                          would be removed to a plan file and remove nothing",
    "  --select=all            (residue, large) plan every item listed",
    "  --select=<id,\u2026>         (startup) plan these items (ids as listed), or all",
};

}  // namespace

void printHelp(std::ostream& sink) {
    for (const char* line : kHelpLines) sink << line << '\n';
}

void printVersion(std::ostream& sink) { sink << kVersionLine << '\n'; }

}  // namespace kelvane
