/*
 * Checks the console front end without starting a process. run() passes arguments and typed input
 * to a CliRunner through string streams and collects the exit code and both outputs, while
 * helpText() supplies the expected help page. The tests compare that page byte for byte, then the
 * choice of command and the answer to unknown options. Option values are checked directly on
 * CliOptions::parse.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/help_text.h"

namespace kelvane {
namespace {

// An empty code means the runner took no command, which is not the same as a command that ended
// with 0.
struct CliRun {
    std::optional<int> code;
    std::string out;
    std::string err;
};

// With the default input the first read meets the end of the stream, so a question gets no answer
// instead of blocking the test.
CliRun run(const std::vector<std::string>& args, const std::string& input = "") {
    std::ostringstream out, err;
    // The streams are declared before the runner, so they outlive it.
    std::istringstream in(input);
    // No scanner factory is passed in, so the cases here keep to arguments that end before a scan
    // starts.
    CliRunner cli(out, err, in);
    CliRun r;
    r.code = cli.tryRunCli(args);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Asks printHelp itself, so a change to the help page has to be repeated only in HelpTextIsExact
// and not in the other tests.
std::string helpText() {
    std::ostringstream s;
    printHelp(s);
    return s.str();
}

TEST(CliRunner, HelpTextIsExact) {
    const std::string expected =
        "Kelvane \xE2\x80\x94 Windows disk cleaner\n"
        "\n"
        "Usage:\n"
        "  kelvane.exe                        Launch the GUI\n"
        "  kelvane.exe scan [options]         Scan junk categories and print result\n"
        "  kelvane.exe clean [options]        Scan + delete (cannot be undone)\n"
        "  kelvane.exe --help\n"
        "  kelvane.exe --version\n"
        "\n"
        "Scan/clean options:\n"
        "  --json                  Emit JSON to stdout (default: text)\n"
        "  --category=<id,\xE2\x80\xA6>       Restrict to comma-separated categories.\n"
        "                          Available: temp, browser-cache, windows-logs,\n"
        "                                     thumbnail-cache, recycle-bin, dns-cache\n"
        "  --yes                   (clean only) skip the confirmation prompt\n"
        "\n"
        "Examples:\n"
        "  kelvane.exe scan --json\n"
        "  kelvane.exe scan --category=temp,browser-cache\n"
        "  kelvane.exe clean --category=temp --yes\n"
        "\n"
        "In a console:\n"
        "  kelvane <command> [options]        Type \"kelvane\": cmd and PowerShell run\n"
        "                                     kelvane.com, which waits and reads answers;\n"
        "                                     kelvane.exe is for Explorer and shortcuts\n"
        "\n"
        "Module commands (each also takes --json):\n"
        "  kelvane.exe residue [options]      Uninstall leftovers no program claims\n"
        "  kelvane.exe large <root> [options] Files at or above a size, largest first\n"
        "  kelvane.exe dups <root>[;<root>\xE2\x80\xA6]  Groups of files with identical content\n"
        "  kelvane.exe diskmap <root>         Folder sizes, largest first\n"
        "  kelvane.exe programs [options]     Installed programs\n"
        "  kelvane.exe startup [options]      What Windows starts at log-on\n"
        "  kelvane.exe apply <plan> [--yes]   Remove what a plan still lists, if unchanged\n"
        "  kelvane.exe history [options]      Every removal recorded, newest first\n"
        "  kelvane.exe restore <id>\xE2\x80\xA6 --yes    Put back runs or items (exit 2: some not)\n"
        "\n"
        "Module options:\n"
        "  --kind=<files,\xE2\x80\xA6>        (residue) files, registry, shortcuts\n"
        "  --min=<size>            (large, dups) bytes, or 100M, 1.5G; default 100M, 1M\n"
        "  --ext=<iso,zip,\xE2\x80\xA6>       (large) only these extensions\n"
        "  --keep=first|oldest     (dups) the copy left unticked; default first\n"
        "  --depth=<n>             (diskmap) levels below the root; default 2\n"
        "  --top=<n>               (diskmap) largest children per folder, default 10;\n"
        "                          (large) plan the n largest files\n"
        "  --engine=auto|mft|walk  (diskmap, large) read the NTFS file table (mft; an\n"
        "                          image file as <root>), walk the folders, or auto\n"
        "  --query=<text>          (programs) name or publisher contains it\n"
        "  --sort=<order>          (programs) name, size, date or publisher\n"
        "  --plan=<file>           (clean, residue, large, dups, startup) write what\n"
        "                          would be removed to a plan file and remove nothing\n"
        "  --select=all            (residue, large) plan every item listed\n"
        "  --select=<id,\u2026>         (startup) plan these items (ids as listed), or all\n"
        "  --since=<YYYY-MM-DD>    (history) runs from that day on\n"
        "  --module=<id>           (history) junk, residue, large, dups or startup\n";
    // Spaces and line ends count too, so a realigned column in the help page has to be realigned
    // above as well.
    EXPECT_EQ(helpText(), expected);
}

TEST(CliRunner, CommandWordsPickTheCommand) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> code;
        std::string out;
    };
    // Neighbouring string literals are joined by the compiler, so KELVANE_VERSION has to be a
    // quoted literal, not a bare number or a variable.
    const std::string version = "kelvane " KELVANE_VERSION " (Community)\n";
    // Command words are matched with their case: "SCAN" and "Help" are not taken, nor is a lone
    // unknown option, and in these cases nothing is printed. Once the first word asks for help or
    // the version, the rest is ignored, even the "--bogus" that gives 64 after scan.
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"SCAN"}, std::nullopt, ""},
        {{"Help"}, std::nullopt, ""},
        {{"--bogus"}, std::nullopt, ""},
        {{"--help"}, 0, helpText()},
        {{"-h"}, 0, helpText()},
        {{"help", "scan"}, 0, helpText()},
        {{"--help", "--bogus"}, 0, helpText()},
        {{"--version"}, 0, version},
        {{"-v"}, 0, version},
        {{"version", "--json"}, 0, version},
    };
    for (const auto& c : cases) {
        auto r = run(c.args);
        // The first case has no arguments, so args[0] may not be read for it.
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        // Compares two optionals, so "no command" and exit code 0 do not pass for each other.
        EXPECT_EQ(r.code, c.code) << label;
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.err, "") << label;
    }
}

TEST(CliRunner, UnknownOptionsGoToStandardErrorWithHelpAndExit64) {
    // The rows cover a flag given a value, an unknown short form, an option in the wrong case, and
    // an unknown option after a valid one.
    for (auto args : std::vector<std::vector<std::string>>{
             {"scan", "--json=true"}, {"scan", "-j"}, {"clean", "--CATEGORY=temp"}, {"scan", "--json", "--bogus"}}) {
        auto r = run(args);
        // 64 is the usage error of sysexits. The label is the first option, which in the last row
        // is the valid "--json".
        EXPECT_EQ(r.code, 64) << args[1];
        // Standard output stays empty, so a script that reads results from it is not handed the
        // help page.
        EXPECT_EQ(r.out, "") << args[1];
        // The message names the offending option through args.back(), so a new row must keep its
        // unknown option last.
        EXPECT_EQ(r.err, "Unknown option: " + args.back() + "\n" + helpText()) << args[1];
    }
}

TEST(CliRunner, ParsesOptions) {
    struct Case {
        std::vector<std::string> args;
        bool json;
        bool yes;
        std::vector<std::string> categories;
    };
    // The arguments are options only, without the command word. A category list is split at
    // commas, blanks are trimmed and empty parts dropped: " , ," gives nothing, " temp ,
    // dns-cache" gives two names. A repeated --category adds to the list in order, and duplicates
    // are kept.
    const Case cases[] = {
        {{}, false, false, {}},
        {{"--category="}, false, false, {}},
        {{"--category= , ,"}, false, false, {}},
        {{"--category= temp , dns-cache"}, false, false, {"temp", "dns-cache"}},
        {{"--category=temp", "--category=temp"}, false, false, {"temp", "temp"}},
        {{"--category=temp,browser-cache", "--category=dns-cache"},
         false,
         false,
         {"temp", "browser-cache", "dns-cache"}},
        {{"--json", "-y"}, true, true, {}},
        {{"--yes"}, false, true, {}},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        auto options = CliOptions::parse(c.args, err);
        // Stops before an empty optional is dereferenced; it also ends the loop, so later cases
        // are not run after such a failure.
        ASSERT_TRUE(options.has_value());
        EXPECT_EQ(options->json, c.json);
        EXPECT_EQ(options->yes, c.yes);
        EXPECT_EQ(options->categories, c.categories);
        // Accepted options, an empty category list among them, must not cause a message.
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace kelvane
