/*
 * Checks two facts a scan hands on: the identity of each file, which removal compares before it
 * deletes, and the number of folders that could not be read. The first test changes a fake file
 * system between scan and removal and looks at the report. The second runs the scan command with
 * fake scanners, once for text and once for JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "data/services/cleaner_service.h"
#include "support/fake_file_system.h"
#include "support/fake_junk_scanner.h"
#include "support/log_capture.h"
#include "support/native_path.h"
#include "support/scoped_env.h"

namespace kelvane {
namespace {

// Gives a rooted test path the host's form: "/t/a" goes to nativePath as "C:/t/a" where the
// separator is a backslash, and unchanged elsewhere.
std::string p(std::string s) { return test::nativePath(kPathSeparator == '\\' ? "C:" + s : s); }

// Takes the identity at the moment of the call, so it must run after addFile and before the test
// alters the file.
JunkItem scanned(test::FakeFileSystem& fs, const std::string& path, std::int64_t size) {
    JunkItem item{path, size, false, false, std::nullopt};
    item.identity = fs.identityOf(path);
    return item;
}

// Removal trusts the object the scan met, not the path text: a file replaced
// since, or one whose path now leads into a protected folder, is not touched.
TEST(CleanerIdentity, RemovesOnlyWhatTheScanMetWhereTheGuardAllowsIt) {
    test::FakeFileSystem fs;
    fs.addFile(p("/t/kept.tmp"), 1);
    fs.addFile(p("/t/swapped.tmp"), 2);
    fs.addFile(p("/t/via/detour.tmp"), 3);
    fs.addFile(p("/t/gone.tmp"), 4);
    // Makes Ann's folder the user profile, which is what puts the Documents folder below under
    // protection.
    test::ScopedEnv env("USERPROFILE", p("/Users/Ann"));
    std::vector<JunkItem> items = {scanned(fs, p("/t/kept.tmp"), 1), scanned(fs, p("/t/swapped.tmp"), 2),
                                   scanned(fs, p("/t/via/detour.tmp"), 3), scanned(fs, p("/t/gone.tmp"), 4)};
    // Same path, different object: the item still carries the identity of the old one.
    fs.replace(p("/t/swapped.tmp"));
    // "/t/via/detour.tmp" now leads into Ann's Documents although its text is unchanged, so a
    // check of the text alone would let it through.
    fs.resolveAs(p("/t/via"), p("/Users/Ann/Documents"));
    CleanReport report;
    {
        test::LogCapture log;
        // Gone since the scan: skipped without a trace.
        fs.removeFile(p("/t/gone.tmp"), {}, {});
        report = CleanerService(fs).deleteItems(items);
        EXPECT_TRUE(log.contains("[junk] replaced: " + p("/t/swapped.tmp"), "Removal"));
    }
    // Only kept.tmp counts, with its 1 byte. The two refusals follow in list order, and gone.tmp
    // appears nowhere.
    EXPECT_EQ(report, (CleanReport{1,
                                   1,
                                   {{p("/t/swapped.tmp"), RemovalOutcome::replaced, ""},
                                    {p("/t/via/detour.tmp"), RemovalOutcome::protectedPath, ""}}}));
    // A file that still exists has an identity other than the default one, so these two lines show
    // that the refused files were left in place.
    EXPECT_NE(fs.identityOf(p("/t/swapped.tmp")), FileIdentity{});
    EXPECT_NE(fs.identityOf(p("/t/via/detour.tmp")), FileIdentity{});
}

TEST(CleanerIdentity, ConsoleTellsHowManyFoldersCouldNotBeRead) {
    std::ostringstream out, err;
    std::istringstream in;
    auto log = std::make_shared<test::FakeJunkScanner::Log>();
    CliRunner cli(out, err, in, [&](JunkCategoryType type) {
        auto scanner = std::make_unique<test::FakeJunkScanner>(type, std::vector<JunkItem>{}, log);
        // Only one category has unreadable folders, so the total of 3 can be told from the count
        // per category.
        scanner->unreadable = type == JunkCategoryType::tempFiles ? 3 : 0;
        return scanner;
    });
    // Unreadable folders make the result partial but are no failure, hence exit code 0.
    EXPECT_EQ(cli.tryRunCli({"scan", "--category=temp,browser-cache"}), 0);
    // The notice goes to standard error, which leaves standard output to the result.
    EXPECT_EQ(err.str(), "3 folders could not be read\n");

    std::ostringstream json;
    CliRunner jsonCli(json, err, in, [&](JunkCategoryType type) {
        auto scanner = std::make_unique<test::FakeJunkScanner>(type, std::vector<JunkItem>{}, log);
        scanner->unreadable = type == JunkCategoryType::tempFiles ? 3 : 0;
        return scanner;
    });
    EXPECT_EQ(jsonCli.tryRunCli({"scan", "--category=temp,browser-cache", "--json"}), 0);
    // parse throws on anything but pure JSON, so this also shows that no notice got mixed into the
    // output.
    const auto report = nlohmann::json::parse(json.str());
    EXPECT_EQ(report["partial"], true);
    EXPECT_EQ(report["unreadable"], 3);
    EXPECT_EQ(report["categories"]["temp"]["unreadable"], 3);
    // A category without trouble still lists its zero, so a reader need not handle a missing
    // field.
    EXPECT_EQ(report["categories"]["browser-cache"]["unreadable"], 0);
}

}  // namespace
}  // namespace kelvane
