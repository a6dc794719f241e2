#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace kelvane {
namespace {

struct CliRun {
    std::optional<int> code;
    std::string out;
    std::string err;
};

CliRun run(const std::vector<std::string>& args, const std::string& input = "") {
    std::ostringstream out, err;
    std::istringstream in(input);
    CliRunner cli(out, err, in);
    CliRun r;
    r.code = cli.tryRunCli(args);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string helpText() {
    std::ostringstream s;
    CliRunner::_printHelp(s);
    return s.str();
}

TEST(CliRunner, HelpTextIsExact) {
    const std::string expected =
        "Kelvane \xE2\x80\x94 Windows disk cleaner\n"
        "\n"
        "Usage:\n"
        "  kelvane.exe                        Launch the GUI\n"
        "  kelvane.exe scan [options]         Scan junk categories and print result\n"
        "  kelvane.exe clean [options]        Scan + delete (move to Recycle Bin)\n"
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
        "  kelvane.exe clean --category=temp --yes\n";
    EXPECT_EQ(helpText(), expected);
}

TEST(CliRunner, CommandWordsPickTheCommand) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> code;
        std::string out;
    };
    const std::string version = "kelvane 0.3.0 (Community)\n";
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
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.code, c.code) << label;
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.err, "") << label;
    }
}

TEST(CliRunner, UnknownOptionsGoToStandardErrorWithHelpAndExit64) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"scan", "--json=true"}, {"scan", "-j"}, {"clean", "--CATEGORY=temp"},
             {"scan", "--json", "--bogus"}}) {
        auto r = run(args);
        EXPECT_EQ(r.code, 64) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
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
    const Case cases[] = {
        {{}, false, false, {}},
        {{"--category="}, false, false, {}},
        {{"--category= , ,"}, false, false, {}},
        {{"--category= temp , dns-cache"}, false, false, {"temp", "dns-cache"}},
        {{"--category=temp", "--category=temp"}, false, false, {"temp", "temp"}},
        {{"--category=temp,browser-cache", "--category=dns-cache"}, false, false,
         {"temp", "browser-cache", "dns-cache"}},
        {{"--json", "-y"}, true, true, {}},
        {{"--yes"}, false, true, {}},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        std::istringstream in;
        CliRunner cli(out, err, in);
        auto options = cli._parseOptions(c.args);
        ASSERT_TRUE(options.has_value());
        EXPECT_EQ(options->json, c.json);
        EXPECT_EQ(options->yes, c.yes);
        EXPECT_EQ(options->categories, c.categories);
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace kelvane
