// The console's history and restore over a history file in a temporary
// folder and the Recycle Bin of the test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_runner.h"
#include "core/utils/path_text.h"
#include "data/services/removal_service.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    std::istringstream in;
    CliRunner runner(out, err, in);
    return {runner.tryRunCli(args).value_or(-1), out.str(), err.str()};
}

class HistoryCommands : public ::testing::Test {
protected:
    HistoryCommands() { RemovalHistory::install(std::make_shared<RemovalHistory>(dir.join("history.jsonl"))); }
    ~HistoryCommands() override { RemovalHistory::install(nullptr); }
    test::TempDir dir;
};

TEST_F(HistoryCommands, ListRestoreAndTellWhatStayedByTheExitCode) {
    const std::string big = dir.writeFile("big.iso", 200000, 'b');
    std::string run;
    {
        RemovalService service(RemovalModule::largeFiles, RemovalMethod::recycleBin);
        ASSERT_EQ(service.remove({{{big, {}}, 200000, {}}}).itemsDeleted, 1);
        run = service.history().id();
    }
    CliRun listed = cli({"history", "--json"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    auto json = nlohmann::json::parse(listed.out);
    ASSERT_EQ(json["runs"].size(), 1u);
    EXPECT_EQ(json["runs"][0]["id"], run);
    EXPECT_EQ(json["runs"][0]["entries"][0]["path"], big);
    EXPECT_EQ(json["runs"][0]["entries"][0]["restorable"], true);
    EXPECT_EQ(nlohmann::json::parse(cli({"history", "--json", "--module=junk"}).out)["runs"].size(), 0u);
    EXPECT_EQ(nlohmann::json::parse(cli({"history", "--json", "--since=2999-01-01"}).out)["runs"].size(), 0u);

    struct Case {
        std::vector<std::string> args;
        int code;
    } refused[] = {
        {{"history", "--since=yesterday"}, 64},
        {{"history", "--module=everything"}, 64},
        {{"restore"}, 64},
        {{"restore", run}, 1},  // no answer to the question: nothing done
    };
    for (const Case& c : refused) EXPECT_EQ(cli(c.args).code, c.code) << c.args.back();
    EXPECT_FALSE(std::filesystem::exists(toFsPath(big)));

    CliRun restored = cli({"restore", run, "--yes"});
    EXPECT_EQ(restored.code, 0) << restored.out << restored.err;
    EXPECT_TRUE(std::filesystem::exists(toFsPath(big)));
    EXPECT_NE(restored.out.find("Restored"), std::string::npos) << restored.out;
    // Back already: asking again is no failure; an id the history lacks is.
    EXPECT_EQ(cli({"restore", run + ".1", "--yes"}).code, 0);
    CliRun unknown = cli({"restore", "20270101-000000-0000", "--yes", "--json"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(nlohmann::json::parse(unknown.out)["results"][0]["outcome"], "unknown-item");
}

// A run that also holds what its removal refused: what went comes back, what
// never went is passed over with a word and fails nothing.
TEST_F(HistoryCommands, ARunRestoresWhatWentAndPassesOverWhatNeverWent) {
    const std::string big = dir.writeFile("big.iso", 4096, 'b');
    std::string run;
    {
        RemovalService service(RemovalModule::largeFiles, RemovalMethod::recycleBin);
        ASSERT_EQ(service.remove({{{big, {}}, 4096, {}}, {{"/", {}}, 10, {}}}).failures.size(), 1u);
        run = service.history().id();
    }
    CliRun restored = cli({"restore", run, "--yes"});
    EXPECT_EQ(restored.code, 0) << restored.out << restored.err;
    EXPECT_TRUE(std::filesystem::exists(toFsPath(big)));
    EXPECT_NE(restored.out.find("Was not removed"), std::string::npos) << restored.out;
    EXPECT_NE(restored.out.find("1 restored, 0 not restored, 1 never removed"), std::string::npos) << restored.out;

    // Asked again: the one is back already, the other still never went.
    CliRun again = cli({"restore", run, "--yes", "--json"});
    EXPECT_EQ(again.code, 0) << again.out << again.err;
    const auto json = nlohmann::json::parse(again.out);
    EXPECT_EQ(json["restored"], 0);
    EXPECT_EQ(json["notRestored"], 0);
    EXPECT_EQ(json["skipped"], 1);
}

}  // namespace
}  // namespace kelvane
