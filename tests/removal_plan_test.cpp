/*
 * Follows a removal plan from its text form to its effect on the disk. The first tests write plans
 * out and parse them back, feed the reader malformed ones, and hold single entries against files
 * that changed. The ApplyPlan tests run the command line in process: entries take their size, time
 * and identity from entryNow, the plan is saved, the disk or the plan is altered, and apply runs
 * on it. Results are judged by exit code, printed text, recorded history and the files left. The
 * order matters: an entry must take its facts before its file is altered, or there is no change to
 * detect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/apply_command.h"
#include "cli/cli_runner.h"
#include "cli/removal_plan.h"
#include "data/paths/app_paths.h"
#include "core/utils/path_text.h"
#include "support/dir_link.h"
#include "support/scoped_env.h"
#include "data/services/cleaner_service.h"
#include "data/scanners/startup_item_scanner.h"
#include "domain/entities/history_run.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// Builds an entry with the kind and action that belong to its module: junk gets kind "temp",
// anything else "file". Identity, keeps, group and evidence stay at their defaults. A caller that
// changes kind afterwards keeps the action worked out here unless it sets that too.
PlanEntry fileEntry(std::string module, std::string path, std::int64_t size, std::optional<std::int64_t> ms) {
    PlanEntry e;
    e.module = std::move(module);
    // Reads e.module, not the parameter, which has been moved from by now.
    e.kind = e.module == "junk" ? "temp" : "file";
    e.path = std::move(path);
    e.size = size;
    e.modifiedMs = ms;
    e.action = RemovalPlan::actionFor(e.module, e.kind);
    return e;
}

TEST(RemovalPlan, WritesOneEntryPerLineAndReadsItBack) {
    // One entry gets the optional fields and the other leaves time and identity out. The paths
    // bring non-ASCII letters, backslashes and quotes through the escaping.
    RemovalPlan plan{"dups",
                     {fileEntry("dups", "C:\\a\\报告.bin", 10, 1700000000000),
                      fileEntry("large", "C:\\b \"quoted\".iso", 20, std::nullopt)}};
    plan.entries[0].group = "ab12";
    plan.entries[0].keeps = {"C:\\keep\\报告.bin"};
    plan.entries[1].evidence = {"line one"};
    // The first number is above the signed 64-bit maximum, and the last needs all 64 bits, so a
    // trip through a double, with its 53 bits, would round it.
    plan.entries[0].identity = {0xFFFFFFFFFFFFFFFFull, 7, 0x8000000000000001ull};  // all 64 bits survive
    std::string text = plan.toText();
    std::istringstream lines(text);
    std::string line;
    // Two entries sharing a line would count as 1 and fail the check. An entry spread over several
    // lines would still count once, so that case is not noticed here.
    int entryLines = 0;
    while (std::getline(lines, line)) entryLines += line.find("\"module\"") != std::string::npos;
    EXPECT_EQ(entryLines, 2) << text;

    auto parsed = RemovalPlan::parse(text, "p.json");
    ASSERT_TRUE(std::holds_alternative<RemovalPlan>(parsed)) << std::get<PlanError>(parsed).message;
    const RemovalPlan& back = std::get<RemovalPlan>(parsed);
    EXPECT_EQ(back.command, "dups");
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].path, "C:\\a\\报告.bin");
    EXPECT_EQ(back.entries[0].modifiedMs, 1700000000000);
    EXPECT_EQ(back.entries[0].keeps, plan.entries[0].keeps);
    EXPECT_EQ(back.entries[0].group, "ab12");
    EXPECT_EQ(back.entries[0].identity, plan.entries[0].identity);
    EXPECT_FALSE(back.entries[1].identity.known());
    // An unknown identity is written out as null rather than left out, and reads back as not
    // known.
    EXPECT_NE(text.find("\"identity\":null"), std::string::npos) << text;
    EXPECT_EQ(back.entries[1].path, "C:\\b \"quoted\".iso");
    EXPECT_EQ(back.entries[1].modifiedMs, std::nullopt);
    EXPECT_EQ(back.entries[1].evidence, plan.entries[1].evidence);
    // This entry never set an action by hand: it is what actionFor gives for kind "file" of module
    // "large".
    EXPECT_EQ(back.entries[1].action, "recycleBin");
}

TEST(RemovalPlan, MalformedPlansAreRefusedWithWhereAndWhy) {
    // The message is only the expected beginning. The wording that follows it, such as the JSON
    // parser's own text after "p.json:4:", is left open.
    struct Case {
        std::string text;
        std::string message;
    };
    // Syntax errors are placed by line: the first text breaks off on its fourth line, hence
    // "p.json:4:". Errors of meaning are placed by entry, counted from 1. An identity with a
    // missing, negative or quoted number is refused as a whole, with the same message as one that
    // is no object.
    const Case cases[] = {
        {"{\n  \"kelvanePlan\": 1,\n  \"entries\": [\n    {\"module\":\"large\"", "kelvane: p.json:4:"},
        {"[]", "kelvane: p.json: not a plan: expected a JSON object"},
        {"{\"entries\":[]}", "kelvane: p.json: not a plan: no \"kelvanePlan\" version"},
        {"{\"kelvanePlan\":2,\"entries\":[]}", "kelvane: p.json: plan version 2 is not supported (only 1)"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"size\":1}]}",
         "kelvane: p.json: entry 1: missing \"path\""},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"cookies\",\"kind\":\"file\",\"path\":\"x\",\"size\":1}]}",
         "kelvane: p.json: entry 1: unknown module \"cookies\""},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":\"1\"}]}",
         "kelvane: p.json: entry 1: \"size\" is not a whole number"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":1,"
         "\"identity\":7}]}",
         "kelvane: p.json: entry 1: \"identity\" is not an object"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":1,"
         "\"identity\":{\"volume\":1,\"idHigh\":0}}]}",
         "kelvane: p.json: entry 1: \"identity\" is not an object"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":1,"
         "\"identity\":{\"volume\":-1,\"idHigh\":0,\"idLow\":2}}]}",
         "kelvane: p.json: entry 1: \"identity\" is not an object"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":1,"
         "\"identity\":{\"volume\":\"1\",\"idHigh\":0,\"idLow\":2}}]}",
         "kelvane: p.json: entry 1: \"identity\" is not an object"},
        // Edited to ask for another way of removal than the module's own.
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":1,"
         "\"action\":\"shred\"}]}",
         "kelvane: p.json: entry 1: action \"shred\" is not what large does to \"file\" (recycleBin)"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"large\",\"kind\":\"file\",\"path\":\"x\",\"size\":1,"
         "\"action\":\"delete\"}]}",
         "kelvane: p.json: entry 1: action \"delete\" is not what large does"},
        {"{\"kelvanePlan\":1,\"entries\":[{\"module\":\"junk\",\"kind\":\"file\",\"path\":\"x\",\"size\":1}]}",
         "kelvane: p.json: entry 1: unknown kind \"file\" for module \"junk\""},
        {"{\"kelvanePlan\":1,\"roots\":\"C:\\\\\",\"entries\":[]}", "kelvane: p.json: \"roots\" is not a list"},
    };
    for (const Case& c : cases) {
        auto parsed = RemovalPlan::parse(c.text, "p.json");
        ASSERT_TRUE(std::holds_alternative<PlanError>(parsed)) << c.text;
        const PlanError& error = std::get<PlanError>(parsed);
        EXPECT_EQ(error.exitCode, 65) << c.text;
        // If the real message is shorter than the expected one, substr returns all of it and the
        // comparison fails as it should.
        EXPECT_EQ(error.message.substr(0, c.message.size()), c.message) << error.message;
    }
    test::TempDir dir;
    auto missing = RemovalPlan::load(dir.join("none.json"));
    ASSERT_TRUE(std::holds_alternative<PlanError>(missing));
    // A plan that is not there gives 66, while one that is there but cannot be used gives 65. A
    // folder under the plan's name counts as the second.
    EXPECT_EQ(std::get<PlanError>(missing).exitCode, 66);
    auto folder = RemovalPlan::load(dir.makeDir("plan.json"));
    ASSERT_TRUE(std::holds_alternative<PlanError>(folder));
    EXPECT_EQ(std::get<PlanError>(folder).exitCode, 65);
    EXPECT_NE(std::get<PlanError>(folder).message.find("not a regular file"), std::string::npos);
}

// What apply checks before anything goes: the disk must still hold what was
// planned.
TEST(RemovalPlan, EntryMustStillMatchTheDisk) {
    test::TempDir dir;
    std::string same = dir.writeFile("same.bin", 100);
    std::string grown = dir.writeFile("grown.bin", 100);
    std::string folder = dir.makeDir("now-a-folder");
    // Dereferences entryNow without a check, so the file has to exist when this is called.
    auto stamp = [](const std::string& path) { return entryNow(path)->modifiedMs(); };
    std::int64_t sameMs = stamp(same);
    // Taken before the file is rewritten below, so the entry describes 100 bytes at the old time
    // while the disk holds 101.
    std::int64_t grownMs = stamp(grown);
    dir.writeFile("grown.bin", 101);

    struct Case {
        PlanEntry entry;
        std::optional<RemovalOutcome> outcome;
    };
    // Reduces a failure to its outcome, so the table compares the reason without path and detail.
    // No failure stays nullopt, which means the entry still matches.
    const auto outcomeOf = [](const std::optional<CleanFailure>& failure) {
        return failure ? std::optional(failure->outcome) : std::nullopt;
    };
    PlanEntry dirEntry = fileEntry("residue", folder, 0, std::nullopt);
    // The same folder passes as kind "fileDir" here and is reported as changed in the table, where
    // a large-file entry of kind "file" names it.
    dirEntry.kind = "fileDir";
    // Only the time differs, by 5 seconds, and that alone is enough to report a change.
    PlanEntry retimed = fileEntry("large", same, 100, sameMs - 5000);
    // These entries carry no identity and the matching ones still pass: an unknown identity is not
    // held against the file.
    const Case cases[] = {
        {fileEntry("large", same, 100, sameMs), std::nullopt},
        {fileEntry("junk", same, 100, sameMs), std::nullopt},
        {dirEntry, std::nullopt},
        {fileEntry("dups", grown, 100, grownMs), RemovalOutcome::changed},
        {retimed, RemovalOutcome::changed},
        {fileEntry("large", dir.join("gone.bin"), 1, 1), RemovalOutcome::gone},
        {fileEntry("large", folder, 0, std::nullopt), RemovalOutcome::changed},
        {fileEntry("junk", same, 100, sameMs), std::nullopt},
    };
    // Same name, size and time, another file: only the identity tells.
    PlanEntry swapped = fileEntry("dups", same, 100, sameMs);
    swapped.identity = entryNow(same)->identity;
    // Flipping the lowest bit gives an identity that differs from the real one whatever its value.
    // The entry is altered instead of the disk, so size and time are sure to match.
    swapped.identity.idLow ^= 1;
    EXPECT_EQ(outcomeOf(ApplyCommand::checkEntry(swapped)), RemovalOutcome::replaced);
    swapped.identity = entryNow(same)->identity;
    EXPECT_EQ(ApplyCommand::checkEntry(swapped), std::nullopt);
    for (const Case& c : cases) EXPECT_EQ(outcomeOf(ApplyCommand::checkEntry(c.entry)), c.outcome) << c.entry.path;

    // Everything else about the entry fits the file, so the kind is the only ground for refusal.
    // The detail quotes it.
    PlanEntry badKind = fileEntry("large", same, 100, sameMs);
    badKind.kind = "registryKey";
    EXPECT_EQ(ApplyCommand::checkEntry(badKind),
              (CleanFailure{same, RemovalOutcome::unknownEntry, "kind \"registryKey\""}));
}

// Gives each test a data folder of its own and a way to run the command line in process. The tests
// share no plan or output.
class ApplyPlan : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag file has to be in place before AppPaths is pointed at the folder.
        _data.writeText("portable.flag", "");
        AppPaths::resetForTesting(_data.path());
    }
    // Runs before _data is destroyed, so AppPaths is not left pointing at a removed folder for
    // later tests.
    void TearDown() override { AppPaths::resetForTesting(); }

    // Runs one command and returns its exit code, or -1 when tryRunCli gives none. The text in out
    // is replaced on each call, with normal output first and error output after it, so their
    // relative order is lost. With the default empty input, a prompt meets the end of input.
    int run(const std::vector<std::string>& args, std::string& out, const std::string& input = "") {
        std::ostringstream o, e;
        std::istringstream in(input);
        CliRunner cli(o, e, in);
        int code = cli.tryRunCli(args).value_or(-1);
        out = o.str() + e.str();
        return code;
    }
    test::TempDir _data;
};

// A plan edited to list every copy of a group removes none of them, and a
// declined prompt removes nothing.
TEST_F(ApplyPlan, NeverRemovesTheLastCopyAndAsksFirst) {
    test::TempDir dir;
    std::string a = dir.writeFile("a.bin", 64, 'z');
    std::string b = dir.writeFile("b.bin", 64, 'z');
    PlanEntry first = fileEntry("dups", a, 64, entryNow(a)->modifiedMs());
    // Each entry names the other file as the copy it keeps, so either would be fine alone and only
    // the two together would leave no copy.
    first.keeps = {b};
    PlanEntry second = fileEntry("dups", b, 64, entryNow(b)->modifiedMs());
    second.keeps = {a};
    std::string planFile = dir.join("plan.json");
    // The last field lists the folders the plan searched. The extra parentheses are needed because
    // the macro would otherwise split its arguments at the commas inside the braces. An empty
    // result from save means success.
    ASSERT_EQ((RemovalPlan{"dups", {first, second}, {dir.path()}}.save(planFile)), std::nullopt);

    std::string out;
    // Declining ends with code 1. That both files survived shows in the next run, which still
    // finds a and b to work on.
    EXPECT_EQ(run({"apply", planFile}, out, "n\n"), 1);
    EXPECT_NE(out.find("Proceed? [y/N] Aborted.\n"), std::string::npos) << out;

    // Edited to list both copies: the first stays as the last copy, and so
    // the second, whose kept copy still holds the same bytes, goes.
    EXPECT_EQ(run({"apply", planFile, "--yes"}, out), 2);
    EXPECT_NE(out.find("failed: " + a + ": No other copy of it would remain, kept"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(toFsPath(a)));
    EXPECT_FALSE(std::filesystem::exists(toFsPath(b)));

    // A kept copy that is gone keeps nothing.
    ASSERT_EQ((RemovalPlan{"dups", {first}, {dir.path()}}.save(planFile)), std::nullopt);
    // By now b.bin is gone, so the one copy that first relies on does not exist. Exit code 2
    // reports that an entry failed, and a.bin stays.
    EXPECT_EQ(run({"apply", planFile, "--yes", "--json"}, out), 2) << out;
    EXPECT_NE(out.find("\"outcome\":\"last-copy\""), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(toFsPath(a)));
}

// Entries a module would not offer now are refused, each with its reason,
// and nothing of theirs is touched; the rest of the plan still goes.
TEST_F(ApplyPlan, APlanCanOnlyBeShortened) {
    test::TempDir dir;
    // Makes an empty folder the temp folder for this test. The Downloads files lie beside it, so
    // an entry that calls one of them junk has nothing to back it.
    test::ScopedEnv env{{"TEMP", dir.makeDir("temp")}, {"TMP", dir.join("temp")}};
    const std::string root = dir.makeDir("searched");
    const std::string planned = dir.writeFile("searched/big.bin", 64);
    const std::string photo = dir.writeFile("Downloads/photo.jpg", 64);
    const std::string other = dir.writeFile("Downloads/other.jpg", 64);
    const std::string copy = dir.writeFile("searched/copy.bin", 4096, 'c');
    const std::string keeper = dir.writeFile("searched/keeper.bin", 4096, 'c');
    // Copies size, time and identity from the disk as it is now, so the entry agrees with its file
    // in every respect. A refusal then has to come from another rule. The file must exist, as
    // entryNow is dereferenced unchecked.
    const auto asPlanned = [](std::string module, const std::string& path) {
        PlanEntry e = fileEntry(std::move(module), path, 0, std::nullopt);
        auto now = entryNow(path);
        e.size = now->size;
        e.modifiedMs = now->modifiedMs();
        e.identity = now->identity;
        return e;
    };
    // Added by hand with its true identity, size and time.
    PlanEntry added = asPlanned("large", photo);
    // A large-file entry relabelled as junk, to be deleted for good.
    PlanEntry relabelled = asPlanned("junk", other);
    // copy.bin itself is not touched after this. Its refusal as changed comes from the content of
    // keeper.bin, which no longer matches.
    PlanEntry duplicate = asPlanned("dups", copy);
    duplicate.keeps = {keeper};
    const std::string planFile = dir.join("plan.json");
    // The plan was made by "large" but holds entries of three modules. Each is judged by the rules
    // of the module it names: large files by the searched folders, junk by the temp folder,
    // duplicates by their kept copy.
    ASSERT_EQ(
        (RemovalPlan{"large", {asPlanned("large", planned), added, relabelled, duplicate}, {root}}.save(planFile)),
        std::nullopt);
    // The kept copy is rewritten after the plan: the planned copy is no
    // longer a copy of anything.
    dir.writeFile("searched/keeper.bin", 4096, 'k');

    std::string out;
    EXPECT_EQ(run({"apply", planFile, "--yes"}, out), 2) << out;
    EXPECT_FALSE(std::filesystem::exists(toFsPath(planned))) << out;
    // keeper.bin is no entry of the plan. The other three are the 3 failures in the total, and the
    // 64 B moved are big.bin alone.
    for (const std::string& kept : {photo, other, copy, keeper})
        EXPECT_TRUE(std::filesystem::exists(toFsPath(kept))) << kept << "\n" << out;
    EXPECT_NE(out.find(photo + ": Not an entry this plan's module would offer (outside the folders the plan searched)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(other + ": Not an entry this plan's module would offer (not temp junk now)"), std::string::npos)
        << out;
    EXPECT_NE(out.find(copy + ": Changed since the scan, skipped"), std::string::npos) << out;
    // What went to the Recycle Bin is still on the disk: never called freed.
    EXPECT_NE(out.find("Total: 1 item, 0 B freed for good, 64 B moved to the Recycle Bin, 3 failures."),
              std::string::npos)
        << out;
}

// Every entry apply handles is in the history with its outcome, as the
// window's cleans record theirs: those its checks refuse (changed, gone,
// outside the plan's folders) in the run of the module's removal, or in a
// run of the module of their own where the module makes its own runs.
TEST_F(ApplyPlan, EveryEntryHandledIsRecordedWithItsOutcome) {
    test::TempDir dir;
    test::ScopedEnv env{{"TEMP", dir.makeDir("temp")}, {"TMP", dir.join("temp")}};
    auto history = std::make_shared<RemovalHistory>(dir.join("history.jsonl"));
    // Installed process-wide, so the removals that run() starts write to this file without being
    // handed it.
    RemovalHistory::install(history);
    const std::string root = dir.makeDir("searched");
    const auto asPlanned = [](std::string module, const std::string& path) {
        PlanEntry e = fileEntry(std::move(module), path, 0, std::nullopt);
        auto now = entryNow(path);
        e.size = now->size;
        e.modifiedMs = now->modifiedMs();
        e.identity = now->identity;
        return e;
    };
    const std::string went = dir.writeFile("searched/went.bin", 64);
    const std::string grown = dir.writeFile("searched/grown.bin", 64);
    const std::string gone = dir.writeFile("searched/gone.bin", 64);
    const std::string outside = dir.writeFile("elsewhere/photo.jpg", 64);
    const std::string temp = dir.writeFile("temp/a.tmp", 64);
    std::vector<PlanEntry> entries{asPlanned("large", grown), asPlanned("large", gone), asPlanned("large", outside),
                                   asPlanned("large", went), asPlanned("junk", temp)};
    // Startup entries gone since: the one to be deleted is recorded, the one
    // to be disabled is not (disabling removes nothing).
    const std::string startupId =
        "registryRunCurrentUser::HKCU\\" + std::string(StartupItemScanner::kRunKey) + "::Gone";
    for (const bool deletes : {true, false}) {
        // The suffix gives the entry to be disabled another path. Under the same path, a wrongly
        // recorded disable could hide behind the delete in the map below.
        PlanEntry startup = fileEntry("startup", startupId + (deletes ? "" : "2"), 0, std::nullopt);
        startup.kind = "registryRunCurrentUser";
        startup.action = deletes ? RemovalPlan::deleteActionFor(startup.kind) : RemovalPlan::actionFor("startup", "");
        entries.push_back(startup);
    }
    // From here the disk departs from the stamps taken above: two files grow from 64 to 65 bytes
    // and one disappears. went.bin is left alone and is the one file that should go.
    dir.writeFile("searched/grown.bin", 65);
    dir.writeFile("temp/a.tmp", 65);
    std::filesystem::remove(toFsPath(gone));
    const std::string planFile = dir.join("plan.json");
    ASSERT_EQ((RemovalPlan{"large", entries, {root}}.save(planFile)), std::nullopt);

    std::string out;
    EXPECT_EQ(run({"apply", planFile, "--yes"}, out), 2) << out;
    // The test's own pointer keeps the history alive for reading. Uninstalling it here keeps later
    // tests from writing to a file in this temporary folder.
    RemovalHistory::install(nullptr);
    const auto runs = historyRuns(history->read().entries, {});
    // Keyed by path. emplace keeps the first outcome it sees, so a path recorded twice would show
    // up once, with its earlier outcome.
    std::map<std::string, RemovalOutcome> recorded;
    // Module and run id together make one element per run, so refusals put in a run apart from
    // their module's removals would raise the count above 3.
    std::set<std::string> runOf;
    for (const HistoryRunView& r : runs) {
        for (const HistoryItem& item : r.items) {
            recorded.emplace(item.entry.path, item.entry.outcome);
            runOf.insert(r.module + " " + r.id);
        }
    }
    // Comparing the whole map also proves absence: the id ending in "Gone2" must not have been
    // recorded. a.tmp lies outside the searched folder, yet its outcome is changed, not
    // unknownEntry, because junk is not tied to that folder.
    const std::map<std::string, RemovalOutcome> expected{
        {grown, RemovalOutcome::changed}, {gone, RemovalOutcome::gone},    {outside, RemovalOutcome::unknownEntry},
        {went, RemovalOutcome::removed},  {temp, RemovalOutcome::changed}, {startupId, RemovalOutcome::gone}};
    EXPECT_EQ(recorded, expected) << out;
    EXPECT_EQ(runOf.size(), 3u);  // one run each of large files, junk and startup
}

// A folder of the search swapped for a link leads out of it: an entry
// through the link is refused even with the true identity of what it names.
TEST_F(ApplyPlan, AnEntryThroughALinkIsOutsideThePlansFolders) {
    // Made before the link, so the link is taken back before the folder is
    // removed: a removal walking through the link would empty the canary.
    test::TempDir dir;
    test::DirLink link;
    if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
    const std::string root = dir.makeDir("searched");
    const std::string victim = joinPath(link.canaryDir(), "victim.bin");
    {
        // The inner block closes the stream, so all 64 bytes are written before entryNow looks at
        // the file.
        std::ofstream out(toFsPath(victim), std::ios::binary);
        out << std::string(64, 'v');
    }
    ASSERT_TRUE(link.placeAt(joinPath(root, "sub")));
    // As text this path lies under the searched root, so comparing names alone would accept it.
    // Only following the link shows that the file is elsewhere.
    const std::string through = joinPath(joinPath(root, "sub"), "victim.bin");
    PlanEntry e = fileEntry("large", through, 64, std::nullopt);
    // Looks through the link, so time and identity are those of the real victim.bin, and neither
    // can be the reason for the refusal.
    auto now = entryNow(through);
    ASSERT_TRUE(now);
    e.modifiedMs = now->modifiedMs();
    e.identity = now->identity;
    const std::string planFile = dir.join("plan.json");
    ASSERT_EQ((RemovalPlan{"large", {e}, {root}}.save(planFile)), std::nullopt);
    std::string out;
    EXPECT_EQ(run({"apply", planFile, "--yes"}, out), 2) << out;
    EXPECT_NE(out.find("outside the folders the plan searched"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(toFsPath(victim)));
    EXPECT_TRUE(link.takeBack());
    std::filesystem::remove(toFsPath(victim));  // the canary is shared with other tests
}

TEST_F(ApplyPlan, CleanPlanListsEveryFileOfTheCategoryAndRemovesNothing) {
    test::TempDir temp;
    // TEMP is the folder with the test file, and SystemRoot names a folder that was never made, so
    // the scan does not depend on the machine's own Windows folder.
    test::ScopedEnv env{{"TEMP", temp.path()}, {"SystemRoot", temp.join("no-windows")}};
    std::string file = temp.writeFile("x.tmp", 10);
    std::string planFile = temp.join("junk-plan.json");
    std::string out;
    EXPECT_EQ(run({"clean", "--category=temp", "--plan=" + planFile}, out), 0) << out;
    EXPECT_TRUE(std::filesystem::exists(toFsPath(file)));
    auto plan = RemovalPlan::load(planFile);
    ASSERT_TRUE(std::holds_alternative<RemovalPlan>(plan));
    // One entry has to match on path, module, kind and action together. Other entries are allowed,
    // as the temp folder may hold more than x.tmp.
    bool listed = false;
    for (const PlanEntry& e : std::get<RemovalPlan>(plan).entries)
        listed |= e.path == file && e.module == "junk" && e.kind == "temp" && e.action == "delete";
    EXPECT_TRUE(listed) << out;
}

}  // namespace
}  // namespace kelvane
