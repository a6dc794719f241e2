/*
 * Checks which language the console speaks and that its output is worded and laid out for it. A
 * table test covers the choice itself, made from a stored setting and the system's language name.
 * The fixture tests then go end to end: `run` writes a settings file into a temporary data folder,
 * builds a `CliRunner` with the language read from it, and returns the exit code and both output
 * streams. Each call starts from its own settings text and its own streams.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/console_language.h"
#include "core/i18n/language_choice.h"
#include "core/utils/display_width.h"
#include "data/paths/app_paths.h"
#include "support/fake_junk_scanner.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(LanguageChoice, StoredChoiceElseTheSystemsInterfaceLanguage) {
    const struct {
        const char* stored;
        const char* system;
        const char* expected;
    } cases[] = {
        {"zh", "en-US", "zh"},
        {"en", "zh-CN", "en"},
        {"system", "en-US", "en"},
        {"system", "en_GB.UTF-8", "en"},
        {"system", "EN", "en"},
        {"system", "zh-CN", "zh"},
        {"system", "zh_TW.UTF-8", "zh"},
        {"system", "ja_JP.UTF-8", "zh"},
        {"system", "fr-FR", "zh"},
        // No language named: a server, a container, a bare shell.
        {"system", "C.UTF-8", "en"},
        {"system", "C", "en"},
        {"system", "POSIX", "en"},
        {"system", "", "en"},
        // An unknown stored choice counts as none.
        {"fr", "zh-CN", "zh"},
        {"", "en-US", "en"},
        // "english" is no language code; "en" must be the whole first part.
        {"system", "english", "zh"},
    };
    // A stored "zh" or "en" wins outright. Otherwise the system's name decides by its first part,
    // so "en_GB.UTF-8" gives "en". Any other named language in the table leads to "zh", and a name
    // that states no language leads to "en".
    for (const auto& c : cases) {
        EXPECT_EQ(chosenLanguage(c.stored, c.system), c.expected) << c.stored << " / " << c.system;
    }
}

// The console in the language the settings file chooses, as the window reads it.
class ConsoleLanguageTest : public ::testing::Test {
protected:
    // The flag file is written before the paths are reset to this folder, so it is already there
    // when they are next looked up.
    void SetUp() override {
        _data.writeText("portable.flag", "");
        AppPaths::resetForTesting(_data.path());
    }
    // Runs before `_data` is destroyed, so the paths stop pointing at the folder first.
    void TearDown() override { AppPaths::resetForTesting(); }

    struct Run {
        int code = 0;
        std::string out, err;
    };

    Run run(const std::string& settings, std::vector<std::string> args) {
        // Must come before `settingsLanguage()` below, which is evaluated while the runner is
        // being built.
        _data.writeText("data/settings.json", settings);
        std::ostringstream out, err;
        // Empty input: a command that asked a question would meet end of input instead of waiting.
        std::istringstream in;
        const JunkItem dns{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}};
        auto log = std::make_shared<test::FakeJunkScanner::Log>();
        CliRunner cli(
            out, err, in,
            [&](JunkCategoryType type) {
                return std::make_unique<test::FakeJunkScanner>(
                    type, type == JunkCategoryType::dnsCache ? std::vector<JunkItem>{dns} : std::vector<JunkItem>{},
                    log);
            },
            settingsLanguage());
        Run r;
        // -1 stands for "the runner returned no exit code", so it can't be mistaken for the 0 or
        // 64 the tests expect.
        r.code = cli.tryRunCli(args).value_or(-1);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    test::TempDir _data;
};

TEST_F(ConsoleLanguageTest, ChineseChosenInSettings) {
    // One known and one unknown category: the scan still runs and exits with 0, and the warning
    // goes to the error stream, leaving the output clean.
    Run r = run(R"({"locale":"zh"})", {"scan", "--category=dns-cache,nope"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "  dns-cache：1 项，0 B\n---\n合计：1 项，0 B 可释放。\n");
    EXPECT_EQ(r.err, "[警告] 未知类别：nope\n");

    r = run(R"({"locale":"zh"})", {"scan", "--json", "--category=dns-cache"});
    EXPECT_NE(r.out.find(R"("noteCode":"junk.note.dns-flush","note":"执行 ipconfig /flushdns")"), std::string::npos)
        << r.out;

    r = run(R"({"locale":"zh"})", {"--help"});
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Kelvane — Windows 磁盘清理工具");

    r = run(R"({"locale":"zh"})", {"scan", "--bogus"});
    EXPECT_EQ(r.code, 64);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "未知选项：--bogus");
}

TEST_F(ConsoleLanguageTest, EnglishChosenInSettingsAndTheLanguageDoesNotOutliveTheCommand) {
    Run r = run(R"({"locale":"en"})", {"scan", "--category=dns-cache"});
    EXPECT_EQ(r.out, "  dns-cache: 1 item, 0 B\n---\nTotal: 1 item, 0 B reclaimable.\n");
    // The result is dropped on purpose; this run only puts Chinese in use, so that the next line
    // can show it was undone.
    run(R"({"locale":"zh"})", {"scan", "--category=dns-cache"});
    EXPECT_EQ(consoleText("console.aborted"), "Aborted.");
}

// The help's columns line up in both languages: each usage line's
// description starts at display column 37, after the same command as in
// English.
TEST_F(ConsoleLanguageTest, HelpColumnsLineUpInChinese) {
    // Keeps the lines whose 37-column cut ends in a space, meaning the command is followed by a
    // gap. Width is counted in display columns, not bytes, since a Chinese character takes three
    // bytes but two columns.
    auto usageLines = [](const std::string& help) {
        std::vector<std::string> found;
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("  kelvane") && displayWidth(line) > 37 && fitToWidth(line, 37).ends_with(' '))
                found.push_back(line);
        return found;
    };
    const auto chinese = usageLines(run(R"({"locale":"zh"})", {"--help"}).out);
    const auto english = usageLines(AppLocalizations("en").t("console.help"));
    ASSERT_EQ(chinese.size(), english.size());
    // Guards against a filter that matches nothing, which would let the loop below pass without
    // comparing a line.
    ASSERT_GE(chinese.size(), 11u);
    for (std::size_t i = 0; i < chinese.size(); ++i) {
        const std::string_view command = fitToWidth(chinese[i], 37);
        EXPECT_EQ(command, fitToWidth(english[i], 37)) << chinese[i];
        // `command.size()` is a byte count, so it indexes the first byte after the cut. A space
        // there would mean the description starts later than column 37.
        EXPECT_NE(chinese[i][command.size()], ' ') << chinese[i];
    }
}

}  // namespace
}  // namespace kelvane
