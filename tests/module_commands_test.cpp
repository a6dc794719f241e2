/*
 * Pins the exact text and JSON that the command classes print, and the exit codes and messages of
 * the command line around them. The golden tests hand prepared items straight to the textReport
 * and jsonReport functions, while the tests near the end go through run, which feeds arguments to
 * a CliRunner with string streams in place of the console. The fixture sets AppPaths to a
 * temporary folder before each of its tests and builds head from it, the JSON fragment that the
 * expected reports splice in after the mode. Filtering, sorting, ticking, selecting and size
 * parsing are checked with tables of cases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/command_args.h"
#include "cli/disk_map_command.h"
#include "cli/duplicates_command.h"
#include "cli/help_text.h"
#include "cli/large_files_command.h"
#include "cli/programs_command.h"
#include "cli/residue_command.h"
#include "cli/startup_command.h"
#include "cli/text_table.h"
#include "data/paths/app_paths.h"
#include "core/utils/local_time.h"
#include "core/utils/path_text.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// Reports are checked in a portable data folder of their own, so their head
// is known.
class ModuleCommandsTest : public ::testing::Test {
protected:
    // The order matters: the flag is written and AppPaths is pointed at the folder before head is
    // built, since head quotes the data folder that AppPaths then reports. Going through
    // nlohmann::json escapes the backslashes of a Windows path just as the reports do.
    void SetUp() override {
        _data.writeText("portable.flag", "");
        AppPaths::resetForTesting(_data.path());
        head = "\"portable\":true,\"dataDir\":" + nlohmann::json(AppPaths::dataDir()).dump();
    }
    // AppPaths is reached through static calls, so a folder left set here would carry over into
    // later tests of the same process.
    void TearDown() override { AppPaths::resetForTesting(); }

    struct Run {
        int code = 0;
        std::string out, err;
    };
    Run run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        // The input stream is empty, so a command that tried to read an answer would meet the end
        // of input at once instead of blocking the test.
        std::istringstream in;
        CliRunner cli(out, err, in);
        Run r;
        // An empty result becomes -1, which differs from the exit codes the tests expect, so a
        // command line that was not taken up cannot pass for success.
        r.code = cli.tryRunCli(args).value_or(-1);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    std::string head;
    test::TempDir _data;
};

// The path fills both the first and the third field, and the second stays empty. The name is left
// for the test to set afterwards.
ResidueItem residue(ResidueKind kind, ResidueConfidence confidence, std::string path, std::int64_t size, Message reason,
                    std::vector<Message> evidence) {
    return {path, "", path, size, kind, confidence, std::move(reason), std::move(evidence)};
}

TEST_F(ModuleCommandsTest, ResidueReportsGolden) {
    // The sizes are chosen so that the total shows rounding: 5242880 + 512 = 5243392 bytes, which
    // still prints as 5.00 MB. The messages are codes with named arguments, and the reports turn
    // them into sentences, so n = 200 becomes "Last written 200 days ago".
    std::vector<ResidueItem> items = {
        residue(ResidueKind::fileDir, ResidueConfidence::high, "C:\\ProgramData\\OldVendor", 5 * 1024 * 1024,
                {"residue.reason.empty"},
                {{"residue.evidence.no-program-folder"}, {"residue.evidence.newest", {{"date", "2020-01-02"}}}}),
        residue(ResidueKind::registryKey, ResidueConfidence::medium, "HKCU\\SOFTWARE\\Gone", 512,
                {"residue.reason.key-age", {{"n", "200"}}},
                {{"residue.evidence.key-contents", {{"keys", "0"}, {"values", "2"}}}}),
    };
    items[0].name = "OldVendor";
    items[1].name = "Gone";
    std::ostringstream text;
    ResidueCommand::textReport(items, text);
    EXPECT_EQ(text.str(),
              "  high    files         5.00 MB  C:\\ProgramData\\OldVendor\n"
              "            Empty folder, safe to delete\n"
              "            - No installed program's InstallLocation or DisplayName matches it\n"
              "            - Last changed: 2020-01-02\n"
              "  medium  registry        512 B  HKCU\\SOFTWARE\\Gone\n"
              "            Last written 200 days ago\n"
              "            - Subkeys: 0, values: 2\n"
              "---\n"
              "Total: 2 items, 5.00 MB; 1 high confidence.\n");
    // An empty ScanGaps gives partial false, unreadable 0 and a null limit. The JSON carries the
    // reason both as its code, for programs, and as the finished sentence; the evidence appears as
    // sentences only.
    EXPECT_EQ(
        ResidueCommand::jsonReport(items, false, {}),
        "{\"mode\":\"residue\"," + head +
            ",\"partial\":false,\"interrupted\":false,\"unreadable\":0,\"limit\":null,\"total\":{\"items\":2,\"bytes\":5243392,\"humanSize\":\"5.00 MB\"},\"items\":["
            "{\"kind\":\"fileDir\",\"confidence\":\"high\",\"path\":\"C:\\\\ProgramData\\\\OldVendor\","
            "\"name\":\"OldVendor\",\"size\":5242880,\"humanSize\":\"5.00 MB\","
            "\"reasonCode\":\"residue.reason.empty\",\"reason\":\"Empty folder, safe to delete\","
            "\"evidence\":[\"No installed program's InstallLocation or DisplayName matches it\","
            "\"Last changed: 2020-01-02\"]},"
            "{\"kind\":\"registryKey\",\"confidence\":\"medium\",\"path\":\"HKCU\\\\SOFTWARE\\\\Gone\","
            "\"name\":\"Gone\",\"size\":512,\"humanSize\":\"512 B\","
            "\"reasonCode\":\"residue.reason.key-age\",\"reason\":\"Last written 200 days ago\","
            "\"evidence\":[\"Subkeys: 0, values: 2\"]}]}");
}

TEST_F(ModuleCommandsTest, LargeFileReportsGolden) {
    using namespace std::chrono;
    const std::int64_t ms = 1700000000000;
    // The sum is 5368709120 + 157286400 = 5525995520 bytes, or 5.146 GB, printed as 5.15 GB.
    std::vector<LargeFileItem> items = {
        {"D:\\iso\\win.iso", 5LL * 1024 * 1024 * 1024, sys_time<milliseconds>(milliseconds(ms))},
        {"D:\\视频\\a.mp4", 150 * 1024 * 1024, sys_time<milliseconds>(milliseconds(ms))},
    };
    // The text report shows local time, so the expected date is worked out in the zone of the
    // machine running the test; a fixed string would hold in one zone only. The JSON keeps the raw
    // milliseconds and needs no such step.
    LocalDateTime t = toLocalDateTime(ms);
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    std::ostringstream text;
    LargeFilesCommand::textReport(items, text);
    EXPECT_EQ(text.str(), std::string("       SIZE  MODIFIED          PATH\n") + "    5.00 GB  " + when +
                              "  D:\\iso\\win.iso\n" + "  150.00 MB  " + when + "  D:\\视频\\a.mp4\n" +
                              "---\nTotal: 2 files, 5.15 GB.\n");
    // Three unreadable places and a limit of 50000 make the report partial, while interrupted
    // stays false because it comes from its own argument.
    EXPECT_EQ(
        LargeFilesCommand::jsonReport("D:\\", 100 * 1024 * 1024, items, false, ScanGaps{3, {}, 50000}),
        "{\"mode\":\"large\"," + head +
            ",\"partial\":true,\"interrupted\":false,\"unreadable\":3,\"limit\":50000,\"root\":\"D:\\\\\",\"minBytes\":104857600,"
            "\"total\":{\"items\":2,\"bytes\":5525995520,\"humanSize\":\"5.15 GB\"},\"items\":["
            "{\"path\":\"D:\\\\iso\\\\win.iso\",\"size\":5368709120,\"humanSize\":\"5.00 GB\","
            "\"modifiedMs\":1700000000000},"
            "{\"path\":\"D:\\\\视频\\\\a.mp4\",\"size\":157286400,\"humanSize\":\"150.00 MB\","
            "\"modifiedMs\":1700000000000}]}");

    std::ostringstream none;
    // With no items the column headings are left out too, and only the total is printed.
    LargeFilesCommand::textReport({}, none);
    EXPECT_EQ(none.str(), "---\nTotal: 0 files, 0 B.\n");
}

TEST_F(ModuleCommandsTest, DuplicateReportsGoldenWithTheKeepRulesTicks) {
    // Three copies of 2048 bytes leave two to remove, so 2 * 2048 = 4096 bytes are reclaimable.
    // The rule "first" leaves index 0 unticked and ticks the others; a tick means remove.
    DuplicateGroup group{
        "da39a3ee5e6b4b0d3255bfef95601890afd80709", 2048, {"C:\\a\\x.bin", "C:\\b\\x.bin", "C:\\c\\x.bin"}};
    std::vector<TickedGroup> groups = {TickedGroup::tick(group, "first")};
    std::ostringstream text;
    DuplicatesCommand::textReport(groups, "first", text);
    EXPECT_EQ(text.str(),
              "  Group 1: 3 copies of 2.00 KB, 4.00 KB reclaimable, sha1 da39a3ee5e6b4b0d3255bfef95601890afd80709\n"
              "    keep    C:\\a\\x.bin\n"
              "    remove  C:\\b\\x.bin\n"
              "    remove  C:\\c\\x.bin\n"
              "---\n"
              "Total: 1 group, 3 files, 4.00 KB reclaimable; keep first ticks 2 files, 4.00 KB.\n");
    // The rule is passed again because the report names it; the ticks themselves were already set
    // by TickedGroup::tick.
    EXPECT_EQ(
        DuplicatesCommand::jsonReport(groups, "first", false, {}),
        "{\"mode\":\"dups\"," + head +
            ",\"partial\":false,\"interrupted\":false,\"unreadable\":0,\"limit\":null,\"keep\":\"first\",\"total\":{\"groups\":1,\"files\":3,"
            "\"reclaimableBytes\":4096,\"humanSize\":\"4.00 KB\",\"ticked\":2,\"tickedBytes\":4096},"
            "\"groups\":[{\"hash\":\"da39a3ee5e6b4b0d3255bfef95601890afd80709\",\"size\":2048,"
            "\"humanSize\":\"2.00 KB\",\"count\":3,\"reclaimableBytes\":4096,\"files\":["
            "{\"path\":\"C:\\\\a\\\\x.bin\",\"ticked\":false},{\"path\":\"C:\\\\b\\\\x.bin\",\"ticked\":true},"
            "{\"path\":\"C:\\\\c\\\\x.bin\",\"ticked\":true}]}]}");
}

// Keep-oldest reads each copy's time from the disk; a copy that cannot be
// read counts as the newest, and a path listed twice is kept in both places.
TEST_F(ModuleCommandsTest, KeepOldestLeavesTheLeastRecentlyWrittenCopy) {
    test::TempDir dir;
    std::string newer = dir.writeFile("newer.bin", 10);
    std::string older = dir.writeFile("older.bin", 10);
    std::string sameAge = dir.writeFile("same.bin", 10);
    // One reading of the clock serves all three files, so older and sameAge get exactly equal
    // times. Two readings could differ slightly and spoil the tie.
    auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(toFsPath(newer), now - std::chrono::hours(1));
    std::filesystem::last_write_time(toFsPath(older), now - std::chrono::hours(48));
    std::filesystem::last_write_time(toFsPath(sameAge), now - std::chrono::hours(48));
    // Only the path is built here; no file is written, so its time cannot be read.
    std::string missing = dir.join("missing.bin");

    struct Case {
        std::vector<std::string> paths;
        std::vector<bool> ticked;
    };
    // In the first case older, at 48 hours, is kept and the other two are ticked. In the second
    // the unreadable copy counts as newest, so newer is kept although it comes second.
    const Case cases[] = {
        {{newer, older, missing}, {true, false, true}},
        {{missing, newer}, {true, false}},
        {{older, sameAge}, {false, true}},  // equal times: the first keeps
        {{newer, older, older}, {true, false, false}},
    };
    for (const Case& c : cases) {
        TickedGroup g = TickedGroup::tick({"h", 10, c.paths}, "oldest");
        EXPECT_EQ(g.ticked, c.ticked) << c.paths.size() << " " << c.paths.front();
    }
    // The rule "first" treats a repeated path the same way: the third entry is the kept file
    // again, and ticking it would mark the one copy meant to stay for removal.
    EXPECT_EQ(TickedGroup::tick({"h", 10, {older, newer, older}}, "first").ticked,
              (std::vector<bool>{false, true, false}));
}

TEST_F(ModuleCommandsTest, DiskMapReportsGoldenWithSharesAndTheRestFolded) {
    // A file has no child list at all, while a folder has a vector. The JSON keeps the difference:
    // children is null for a and c, and an array for b and the root.
    DiskNode a{"/r/a", "a", 600, false, std::nullopt};
    DiskNode b{"/r/b", "b", 300, true, std::vector<DiskNode>{{"/r/b/c", "c", 300, false, std::nullopt}}};
    DiskNode c{"/r/中文", "中文", 100, false, std::nullopt};
    DiskNode root{"/r", "r", 1000, true, std::vector<DiskNode>{a, b, c}};
    std::ostringstream text;
    // With a top of 2, the root shows a and b and folds the third child into "(1 more)" with its
    // 100 bytes. A share is measured against the parent, not the root: the 300 bytes of c are
    // 100.0% of b, and b is 30.0% of the root. Sizes below 1024 stay in bytes, hence 1000 B.
    DiskMapCommand::textReport(root, 2, text);
    EXPECT_EQ(text.str(),
              "  1000 B  100.0%  /r\n"
              "   600 B   60.0%    a\n"
              "   300 B   30.0%    b\n"
              "   300 B  100.0%      c\n"
              "   100 B   10.0%    (1 more)\n");
    // One unreadable place is enough to make the report partial, and a limit of 0 is written as
    // null. The folded child reappears as omittedCount 1 and omittedBytes 100 on the root, while
    // b, which shows all its children, has zeros.
    EXPECT_EQ(
        DiskMapCommand::jsonReport(root, 2, ScanGaps{1, {}, 0}),
        "{\"mode\":\"diskmap\"," + head +
            ",\"partial\":true,\"interrupted\":false,\"unreadable\":1,\"limit\":null,\"top\":2,\"tree\":{\"name\":\"r\",\"path\":\"/r\",\"size\":1000,"
            "\"humanSize\":\"1000 B\",\"isDirectory\":true,\"children\":["
            "{\"name\":\"a\",\"path\":\"/r/a\",\"size\":600,\"humanSize\":\"600 B\",\"isDirectory\":false,"
            "\"children\":null},"
            "{\"name\":\"b\",\"path\":\"/r/b\",\"size\":300,\"humanSize\":\"300 B\",\"isDirectory\":true,"
            "\"children\":[{\"name\":\"c\",\"path\":\"/r/b/c\",\"size\":300,\"humanSize\":\"300 B\","
            "\"isDirectory\":false,\"children\":null}],\"omittedCount\":0,\"omittedBytes\":0}],"
            "\"omittedCount\":1,\"omittedBytes\":100}}");
}

InstalledProgram program(std::string name, std::optional<std::string> publisher, std::optional<std::uint32_t> kb,
                         std::optional<std::string> date) {
    InstalledProgram p;
    p.name = std::move(name);
    p.publisher = std::move(publisher);
    p.estimatedSizeKb = kb;
    p.installDate = std::move(date);
    // The key is built from p.name because the parameter has already been moved from and its
    // content can no longer be relied on.
    p.keyPath = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + p.name;
    return p;
}

TEST_F(ModuleCommandsTest, ProgramsFilterAndSortLikeThePage) {
    // The list covers the awkward inputs: names and publishers in mixed case, a missing publisher,
    // a size of 0 beside a missing size, and an absent date beside an invalid one.
    std::vector<InstalledProgram> all = {
        program("zeta", "acme", std::nullopt, "20230101"),
        program("Alpha", "Zed Corp", 0, "20231301"),  // month 13: no date
        program("Micro Tool", std::nullopt, 2048, "20240315"),
        program("beta", "Microsoft", 10, std::nullopt),
    };
    auto names = [](const std::vector<InstalledProgram>& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p.name);
        return out;
    };
    struct Case {
        std::string query, sort;
        std::vector<std::string> names;
    };
    // Names sort without regard to case, so beta comes between Alpha and Micro Tool. Sizes run
    // from largest to smallest (2048, 10, 0, none) and dates from newest to oldest, with the
    // undated programs last. A query of blanks filters nothing out. MICRO finds Micro Tool by its
    // name and beta by its publisher, Microsoft.
    const Case cases[] = {
        {"", "name", {"Alpha", "beta", "Micro Tool", "zeta"}},
        {"   ", "size", {"Micro Tool", "beta", "Alpha", "zeta"}},  // no size after a size of 0
        {"", "date", {"Micro Tool", "zeta", "Alpha", "beta"}},
        {"", "publisher", {"Micro Tool", "beta", "Alpha", "zeta"}},  // none first, lower case after upper
        {"MICRO", "name", {"beta", "Micro Tool"}},                   // the name, or the publisher
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(ProgramsCommand::filterAndSort(all, c.query, c.sort)), c.names) << c.query << c.sort;
    }
}

TEST_F(ModuleCommandsTest, ProgramsReportsGolden) {
    // The size is given in kilobytes, so 1536 prints as 1.50 MB. The Chinese texts test the
    // alignment: each character takes two columns, so the four of the publisher fill 8 of the 9
    // columns under PUBLISHER, and one space of padding follows before the gap.
    auto p = program("七彩工具", "彩虹软件", 1536, "20240315");
    p.displayVersion = "1.2";
    auto q = program("Bare", std::nullopt, std::nullopt, std::nullopt);
    std::ostringstream text;
    ProgramsCommand::textReport({p, q}, text);
    EXPECT_EQ(text.str(),
              "     SIZE  INSTALLED   VERSION  PUBLISHER  NAME\n"
              "  1.50 MB  2024-03-15  1.2      彩虹软件   七彩工具\n"
              "        -  -           -        -          Bare\n"
              "---\n"
              "Total: 2 programs.\n");
    // A field without a value is null in the JSON, where the text report prints a dash.
    EXPECT_EQ(ProgramsCommand::jsonReport({q}, "name"),
              "{\"mode\":\"programs\"," + head +
                  ",\"sort\":\"name\",\"count\":1,\"programs\":[{\"name\":\"Bare\",\"publisher\":null,"
                  "\"version\":null,\"installDate\":null,\"sizeBytes\":null,\"installLocation\":null,"
                  "\"uninstallString\":null,\"keyPath\":"
                  "\"HKLM\\\\SOFTWARE\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Bare\"}]}");
}

// Builds the id as source, key and value name joined by double colons, the form
// StartupCommand::selectItems is tested with. The enabled state is not given, so the item takes
// its default, which the report shows as enabled.
StartupItem runValue(StartupSource source, const std::string& root, std::string name, std::string command) {
    std::string key = root + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    return {toString(source) + "::" + key + "::" + name, name, std::move(command), source, key, name, std::nullopt};
}

TEST_F(ModuleCommandsTest, StartupReportsGolden) {
    std::string lnk = "C:\\Users\\u\\Startup\\同步.lnk";
    // The second item comes from a startup folder: it has no registry key or value name, so its
    // location is the shortcut's own path, and that path also ends its id. It is the disabled one.
    std::vector<StartupItem> items = {
        runValue(StartupSource::registryRunCurrentUser, "HKCU", "Pad", "C:\\pad.exe /min"),
        {"startupFolderUser::" + lnk, "同步", "", StartupSource::startupFolderUser, std::nullopt, std::nullopt, lnk,
         false},
    };
    std::ostringstream text;
    StartupCommand::textReport(items, text);
    // An empty command prints as a dash here but stays an empty string in the JSON. The two
    // characters of the shortcut's name count as four columns, which is why its row needs less
    // padding than its number of characters suggests.
    EXPECT_EQ(
        text.str(),
        "  SOURCE                  STATE     NAME  COMMAND          LOCATION                                            ID\n"
        "  registryRunCurrentUser  enabled   Pad   C:\\pad.exe /min  HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run  "
        "registryRunCurrentUser::HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run::Pad\n"
        "  startupFolderUser       disabled  同步  -                C:\\Users\\u\\Startup\\同步.lnk                         "
        "startupFolderUser::C:\\Users\\u\\Startup\\同步.lnk\n"
        "---\n"
        "Total: 2 startup items.\n");
    EXPECT_EQ(
        StartupCommand::jsonReport({items[1]}),
        "{\"mode\":\"startup\"," + head +
            ",\"count\":1,\"items\":[{\"id\":\"startupFolderUser::C:\\\\Users\\\\u\\\\Startup\\\\同步.lnk\","
            "\"source\":\"startupFolderUser\",\"name\":\"同步\",\"command\":\"\","
            "\"location\":\"C:\\\\Users\\\\u\\\\Startup\\\\同步.lnk\",\"machineWide\":false,\"enabled\":false}]}");
}

// Ids are matched whole: a value name may itself hold commas, and a name
// that is only the start of an id selects nothing.
TEST(StartupSelection, PicksWholeIdsInTheOrderNamed) {
    // The first id is a prefix of the second, and the second contains a comma, so splitting the
    // selection at its commas would wrongly turn "A,B" into the item A and an unknown B. The first
    // and third items share a name and differ in source and key.
    const std::vector<StartupItem> items = {
        runValue(StartupSource::registryRunCurrentUser, "HKCU", "A", "a.exe"),
        runValue(StartupSource::registryRunCurrentUser, "HKCU", "A,B", "ab.exe"),
        runValue(StartupSource::registryRunWow6432, "HKLM", "A", "a32.exe"),
    };
    // selectItems returns either the chosen items or the text of an unknown id. The question mark
    // put before that text keeps a failure from looking like an item name.
    auto ids = [](const std::variant<std::vector<StartupItem>, std::string>& picked) {
        std::vector<std::string> out;
        if (auto* unknown = std::get_if<std::string>(&picked)) return std::vector<std::string>{"?" + *unknown};
        for (const StartupItem& item : std::get<std::vector<StartupItem>>(picked)) out.push_back(item.name);
        return out;
    };
    const std::string a = items[0].id, ab = items[1].id, a32 = items[2].id;
    struct Case {
        std::string select;
        std::vector<std::string> names;
    };
    // Items come back in the order named, an empty part between commas is skipped, and an id named
    // twice is picked once. One unknown part fails the whole selection, even after a valid id, and
    // only the first is reported: nosuch, not x. An empty selection is valid and picks nothing.
    const Case cases[] = {
        {a, {"A"}},
        {ab, {"A,B"}},
        {a32 + "," + ab + ",," + a, {"A", "A,B", "A"}},
        {a + "," + a, {"A"}},
        {"all", {"A", "A,B", "A"}},
        {"", {}},
        {a + ",nosuch,x", {"?nosuch"}},
        {a + "B", {"?" + a + "B"}},
        {"registryRunCurrentUser", {"?registryRunCurrentUser"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(StartupCommand::selectItems(items, c.select)), c.names) << c.select;
    // Both the first and the third item are called A, so the names above cannot tell them apart;
    // the source proves that the right one was picked.
    EXPECT_EQ(std::get<std::vector<StartupItem>>(StartupCommand::selectItems(items, a32)).front().source,
              StartupSource::registryRunWow6432);
}

TEST(CommandArgs, SizesInTheUnitsOfTheSizeTexts) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> bytes;
    };
    // Units are powers of 1024 in either case, with an optional B and space: 1.5G is 1.5 * 2^30 =
    // 3 * 2^29. A unit without a number, a sign, a second point and an unknown letter are refused.
    // The last value would be about 1.1e23 bytes, beyond the 9.2e18 an int64 can hold, and gives
    // no value rather than a wrapped one.
    const Case cases[] = {
        {"4096", 4096},          {"100M", 100LL << 20}, {"1.5G", 3LL << 29},
        {"2 KB", 2048},          {"1t", 1LL << 40},     {"0", 0},
        {"", std::nullopt},      {"M", std::nullopt},   {"-5M", std::nullopt},
        {"1.2.3", std::nullopt}, {"5X", std::nullopt},  {"99999999999T", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSize(c.text), c.bytes) << c.text;
}

// Bad input gets a message and exit 64, a missing folder exit 66; nothing is
// scanned in either case.
TEST_F(ModuleCommandsTest, BadInputIsRefusedWithAMessage) {
    test::TempDir dir;
    std::string missing = dir.join("nope");
    // An ordinary file that exists gets past the folder check, so asking for the mft engine on it
    // reaches the later failure with exit 69.
    const std::string plain = dir.writeFile("plain.img", 8192);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    // The messages are compared whole, including the list of accepted values. For dups the roots
    // are separated by semicolons, and one missing root refuses the command even though the other
    // exists.
    const Case cases[] = {
        {{"large"}, 64, "kelvane: large needs exactly one folder: kelvane large <root>\n"},
        {{"large", dir.path(), "--min=lots"},
         64,
         "kelvane: Invalid size: lots (bytes, or a number with K, M, G or T)\n"},
        {{"large", missing}, 66, "kelvane: no such folder: " + missing + "\n"},
        {{"dups", missing + ";" + dir.path()}, 66, "kelvane: no such folder: " + missing + "\n"},
        {{"dups", dir.path(), "--keep=newest"}, 64, "kelvane: Unknown keep rule: newest (first, oldest)\n"},
        {{"diskmap", missing}, 66, "kelvane: no such folder: " + missing + "\n"},
        {{"diskmap", dir.path(), "--depth=0"}, 64, "kelvane: Invalid depth: 0 (1 to 64)\n"},
        {{"diskmap", dir.path(), "--engine=fast"}, 64, "kelvane: Invalid engine: fast (auto, mft or walk)\n"},
        {{"diskmap", plain, "--engine=mft"},
         69,
         "kelvane: Cannot read the master file table for " + plain + ": not an NTFS volume\n"},
        {{"large", plain, "--engine=mft"},
         69,
         "kelvane: Cannot read the master file table for " + plain + ": not an NTFS volume\n"},
        {{"programs", "--sort=age"}, 64, "kelvane: Unknown sort: age (name, size, date, publisher)\n"},
        {{"residue", "--kind=files,cookies"},
         64,
         "kelvane: Unknown residue kind: cookies (files, registry, shortcuts)\n"},
        {{"startup", "--plan=" + dir.join("p.json")},
         64,
         "kelvane: startup --plan needs the items to remove: --select=<id,…> or --select=all\n"},
        {{"startup", "--select=all"}, 64, "kelvane: --select needs a plan file to write: --plan=<file>\n"},
        {{"startup", "--plan=" + dir.join("p.json"), "--select=nosuch"},
         64,
         "kelvane: Unknown startup item: nosuch (kelvane startup --json lists the ids)\n"},
    };
    for (const Case& c : cases) {
        Run r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_EQ(r.err, c.err) << c.args.back();
        // Standard output must stay empty on refusal, so a caller reading a report from it never
        // receives an error message as data.
        EXPECT_EQ(r.out, "") << c.args.back();
    }
    // Two of the cases name this plan file and are refused, so neither may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(toFsPath(dir.join("p.json"))));
    std::ostringstream help;
    printHelp(help);
    // The json switch takes no value. An unknown option is answered with the whole help text on
    // the error stream, so the expected text is built with printHelp and follows it when the help
    // changes.
    Run r = run({"large", dir.path(), "--json=yes"});
    EXPECT_EQ(r.code, 64);
    EXPECT_EQ(r.err, "Unknown option: --json=yes\n" + help.str());
}

// The commands on a real folder: the engines' results reach the report.
TEST_F(ModuleCommandsTest, CommandsRunTheEnginesOnAFolder) {
    test::TempDir dir;
    dir.writeFile("big.iso", 3000);
    dir.writeFile("small.txt", 10);
    // Both copies have the same length and the same fill character, so their contents are equal
    // and they form the only duplicate group.
    dir.writeFile("copies/one.bin", 2000, 'q');
    dir.writeFile("copies/two.bin", 2000, 'q');

    // 2K is 2048 bytes, so big.iso at 3000 passes and the two copies at 2000 do not.
    Run r = run({"large", dir.path(), "--min=2K", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto large = nlohmann::json::parse(r.out);
    EXPECT_EQ(large["total"]["items"], 1);
    EXPECT_EQ(large["items"][0]["path"], joinPath(dir.path(), "big.iso"));

    // The extension list may use semicolons, spaces and either case. small.txt matches by
    // extension but falls below 1024 bytes, which leaves the two copies: 4000 bytes, or 3.91 KB.
    r = run({"large", dir.path(), "--min=1K", "--ext=BIN; txt"});
    EXPECT_EQ(r.out.substr(r.out.find("---")), "---\nTotal: 2 files, 3.91 KB.\n");

    r = run({"dups", dir.path(), "--min=1K", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto dups = nlohmann::json::parse(r.out);
    ASSERT_EQ(dups["groups"].size(), 1u);
    EXPECT_EQ(dups["groups"][0]["count"], 2);
    // No keep rule is given, and the default still leaves one of the two copies unticked.
    EXPECT_EQ(dups["total"]["ticked"], 1);

    r = run({"diskmap", dir.path(), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The disk map has no size threshold, so the 10 bytes of small.txt count and the root adds up
    // to 7010.
    EXPECT_EQ(nlohmann::json::parse(r.out)["tree"]["size"], 3000 + 10 + 2000 + 2000);
}

}  // namespace
}  // namespace kelvane
