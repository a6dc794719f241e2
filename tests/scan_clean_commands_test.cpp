/*
 * Runs the scan and clean commands in-process and compares their output, exit codes and prompts
 * with exact text. A test fills specs with what each category's scanner should deliver, then run()
 * hands the arguments to a CliRunner whose factory builds fake scanners from those specs. Both
 * streams and the exit code come back in a Run, while the items handed over for cleaning collect
 * in the shared log cleaned. The JSON tests build their expected text around _head, which SetUp
 * computes from the test's own data folder. The last test leaves the factory out and so reaches
 * the real DNS scanner.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/scan_command.h"
#include "data/paths/app_paths.h"
#include "support/fake_junk_scanner.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

JunkItem file(const std::string& path, std::int64_t size) { return {path, size, false, false, std::nullopt}; }

// 3 * 1024 * 1024 is 3145728 bytes, printed as 3.00 MB; the parameter n turns the note into "12
// items".
const JunkItem kBin{"shell:RecycleBinFolder", 3 * 1024 * 1024, false, true,
                    Message{"junk.note.bin-items", {{"n", "12"}}}};
const JunkItem kDns{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}};

// Runs commands against fake scanners in a portable data folder of its own,
// so the report's head is known.
class ScanCleanCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the flag file is written, the paths are pointed at the folder, and
        // only then is dataDir() read. dump() quotes and escapes the path just as the report must.
        _data.writeText("portable.flag", "");
        AppPaths::resetForTesting(_data.path());
        _head = "\"portable\":true,\"dataDir\":" + nlohmann::json(AppPaths::dataDir()).dump();
    }
    // Drops the override so that later tests in the same process do not keep using this test's
    // folder.
    void TearDown() override { AppPaths::resetForTesting(); }

    // The tests fill this by position as {items, error, report}, so reordering the members would
    // break those initialisers.
    struct Spec {
        std::vector<JunkItem> items;
        ScanError error;
        CleanReport report;
    };

    struct Run {
        int code = 0;
        std::string out, err;
    };

    // An empty input means end of file at the first read, which the prompt takes as a refusal.
    Run run(std::vector<std::string> args, const std::string& input = "") {
        std::ostringstream out, err;
        std::istringstream in(input);
        CliRunner cli(out, err, in, [this](JunkCategoryType type) {
            // operator[] adds an empty Spec for a category the test did not set, so its scanner
            // finds nothing and reports no error. The lambda captures this and must not outlive
            // the fixture.
            const Spec& spec = specs[type];
            return std::make_unique<test::FakeJunkScanner>(type, spec.items, cleaned, spec.error, spec.report);
        });
        Run r;
        // -1 stands for a command line that tryRunCli returned no exit code for, so it cannot be
        // mistaken for 0 or 1.
        r.code = cli.tryRunCli(args).value_or(-1);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    std::string scanJson(const ScanResult& result) { return ScanCommand::jsonReport(result); }

    std::map<JunkCategoryType, Spec> specs;
    // Each fake scanner of every run shares this log; a test that runs several times has to clear
    // it between runs.
    std::shared_ptr<test::FakeJunkScanner::Log> cleaned = std::make_shared<test::FakeJunkScanner::Log>();
    std::string _head;
    test::TempDir _data;
};

TEST_F(ScanCleanCommands, TextReportListsEachCategoryAndTheTotal) {
    // 1500 + 70 = 1570 bytes, and 1570 / 1024 gives 1.53 KB. Added to the bin's 3145728 bytes,
    // they still round to 3.00 MB in the total.
    specs[JunkCategoryType::tempFiles].items = {file("C:\\T\\a", 1500), file("C:\\T\\b", 70)};
    specs[JunkCategoryType::recycleBin].items = {kBin};
    specs[JunkCategoryType::dnsCache].items = {kDns};
    Run r = run({"scan"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "  temp: 2 items, 1.53 KB\n"
              "  browser-cache: 0 items, 0 B\n"
              "  windows-logs: 0 items, 0 B\n"
              "  thumbnail-cache: 0 items, 0 B\n"
              "  recycle-bin: 1 item, 3.00 MB\n"
              "  dns-cache: 1 item, 0 B\n"
              "---\n"
              "Total: 4 items, 3.00 MB reclaimable.\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(ScanCleanCommands, JsonScanReportIsCompactOrderedAndKeepsTextAsIs) {
    std::vector<JunkItem> many;
    // 25 items exceed the 20 samples listed per category, so the report must count all 25 but show
    // f0 to f19.
    for (int i = 0; i < 25; ++i) many.push_back(file("C:\\T\\f" + std::to_string(i), 1));
    // The order differs from the text report's on purpose of the check: categories must come out
    // in the order of the result, here with browser-cache last.
    ScanResult result{
        {"temp", {file("C:\\Users\\Ann\\AppData\\Local\\Temp\\报告.tmp", 1536)}},
        {"windows-logs", many},
        {"recycle-bin", {kBin}},
        {"dns-cache", {kDns}},
        {"browser-cache", {}},
    };
    std::string samples20;
    for (int i = 0; i < 20; ++i) {
        samples20 += std::string(i ? "," : "") + "{\"path\":\"C:\\\\T\\\\f" + std::to_string(i) +
                     "\",\"size\":1,\"isDirectory\":false,\"isVirtual\":false}";
    }
    // The totals cover all items, not just the samples: 1 + 25 + 1 + 1 = 28 items and 1536 + 25 +
    // 3145728 + 0 = 3147289 bytes.
    EXPECT_EQ(scanJson(result),
              "{\"mode\":\"scan\"," + _head +
                  ",\"partial\":false,\"unreadable\":0,\"total\":{\"items\":28,\"bytes\":3147289,\"humanSize\":\"3.00 MB\"},"
                  "\"categories\":{"
                  "\"temp\":{\"items\":1,\"bytes\":1536,\"humanSize\":\"1.50 KB\",\"unreadable\":0,\"samples\":["
                  "{\"path\":\"C:\\\\Users\\\\Ann\\\\AppData\\\\Local\\\\Temp\\\\报告.tmp\",\"size\":1536,"
                  "\"isDirectory\":false,\"isVirtual\":false}]},"
                  "\"windows-logs\":{\"items\":25,\"bytes\":25,\"humanSize\":\"25 B\",\"unreadable\":0,\"samples\":[" +
                  samples20 +
                  "]},"
                  "\"recycle-bin\":{\"items\":1,\"bytes\":3145728,\"humanSize\":\"3.00 MB\",\"unreadable\":0,\"samples\":["
                  "{\"path\":\"shell:RecycleBinFolder\",\"size\":3145728,\"isDirectory\":false,\"isVirtual\":true,"
                  "\"noteCode\":\"junk.note.bin-items\",\"note\":\"12 items\"}]},"
                  "\"dns-cache\":{\"items\":1,\"bytes\":0,\"humanSize\":\"0 B\",\"unreadable\":0,\"samples\":["
                  "{\"path\":\"dns:cache\",\"size\":0,\"isDirectory\":false,\"isVirtual\":true,"
                  "\"noteCode\":\"junk.note.dns-flush\",\"note\":\"Runs ipconfig /flushdns\"}]},"
                  "\"browser-cache\":{\"items\":0,\"bytes\":0,\"humanSize\":\"0 B\",\"unreadable\":0,\"samples\":[]}}}");
}

TEST_F(ScanCleanCommands, BytesThatAreNotUtf8DoNotBreakTheReport) {
    // The byte FF can never occur in UTF-8. It must come out as EF BF BD, the encoding of the
    // replacement character U+FFFD, with the text around it intact.
    std::string json = scanJson({{"temp", {file("C:\\T\\bad\xFF.tmp", 1)}}});
    EXPECT_NE(json.find("\"path\":\"C:\\\\T\\\\bad\xEF\xBF\xBD.tmp\""), std::string::npos) << json;
}

TEST_F(ScanCleanCommands, CleanDeletesEveryNonEmptyCategoryAndReportsInJson) {
    // The report's numbers are bytes freed first, then items deleted: 10 bytes and 1 item, while b
    // fails with a reason that must reach the JSON unescaped.
    specs[JunkCategoryType::tempFiles] = {{file("C:\\T\\a", 10), file("C:\\T\\b", 20)},
                                          std::nullopt,
                                          {10, 1, {{"C:\\T\\b", RemovalOutcome::osError, "拒绝访问。"}}}};
    specs[JunkCategoryType::dnsCache] = {
        {kDns}, std::nullopt, {0, 0, {{"dns:cache", RemovalOutcome::osError, "exit=1"}}}};
    Run r = run({"clean", "--category=temp,recycle-bin,dns-cache", "--yes", "--json"});
    // Items that could not be deleted are listed in the report but leave the exit code at 0.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "{\"mode\":\"clean\"," + _head +
                         ",\"results\":{"
                         "\"temp\":{\"itemsDeleted\":1,\"bytesFreed\":10,\"failures\":["
                         "{\"path\":\"C:\\\\T\\\\b\",\"outcome\":\"os-error\",\"reason\":\"拒绝访问。\"}]},"
                         "\"dns-cache\":{\"itemsDeleted\":0,\"bytesFreed\":0,\"failures\":["
                         "{\"path\":\"dns:cache\",\"outcome\":\"os-error\",\"reason\":\"exit=1\"}]}}}\n");
    // The empty recycle-bin category is never cleaned.
    EXPECT_EQ(cleaned->cleaned,
              (std::vector<std::vector<JunkItem>>{{file("C:\\T\\a", 10), file("C:\\T\\b", 20)}, {kDns}}));
}

TEST_F(ScanCleanCommands, CleanTextReportCountsFailuresWithoutListingThem) {
    specs[JunkCategoryType::tempFiles] = {{file("C:\\T\\a", 2048)}, std::nullopt, {2048, 1, {}}};
    specs[JunkCategoryType::dnsCache] = {
        {kDns}, std::nullopt, {0, 0, {{"dns:cache", RemovalOutcome::osError, "exit=1"}}}};
    // -y is the short form of --yes and may stand before the category list. The exact comparison
    // below also proves that the reason "exit=1" is not printed.
    Run r = run({"clean", "-y", "--category=temp,dns-cache"});
    EXPECT_EQ(r.out,
              "  temp: 1 item, 2.00 KB freed, 0 failures\n"
              "  dns-cache: 0 items, 0 B freed, 1 failure\n"
              "---\n"
              "Total: 1 item, 2.00 KB freed.\n");
}

TEST_F(ScanCleanCommands, PromptProceedsOnlyOnYOrYes) {
    specs[JunkCategoryType::tempFiles] = {
        {file("C:\\T\\a", 1024), file("C:\\T\\b", 1024)}, std::nullopt, {2048, 2, {}}};
    const std::string prompt = "Will permanently remove 2 items / 2.00 KB. This cannot be undone.\nProceed? [y/N] ";
    struct Case {
        const char* input;
        bool proceeds;
    };
    // The answer is the first line only, without surrounding blanks or a carriage return and in
    // either case. It must match as a whole, so "yes please" is a refusal, and so is an input that
    // ends at once; a "y" without a newline still counts.
    const Case cases[] = {
        {" Y \n", true}, {"YES\n", true}, {"y", true},    {"yes\r\nno\n", true}, {"yes please\n", false},
        {"\n", false},   {"", false},     {"n\n", false}, {"ja\n", false},
    };
    for (const auto& c : cases) {
        // Without this, the entry of an earlier accepted answer would still be there and break
        // both the size of 1 and the empty check.
        cleaned->cleaned.clear();
        Run r = run({"clean", "--category=temp"}, c.input);
        if (c.proceeds) {
            EXPECT_EQ(r.code, 0) << c.input;
            // Only the start is compared, since the clean report follows the prompt on the same
            // stream.
            EXPECT_EQ(r.out.substr(0, prompt.size()), prompt) << c.input;
            EXPECT_EQ(cleaned->cleaned.size(), 1u) << c.input;
        } else {
            EXPECT_EQ(r.code, 1) << c.input;
            EXPECT_EQ(r.out, prompt + "Aborted.\n") << c.input;
            EXPECT_TRUE(cleaned->cleaned.empty()) << c.input;
        }
    }
}

// A script reads standard output as one JSON document, whatever it answers.
TEST_F(ScanCleanCommands, JsonCleanAsksOnStandardErrorOnly) {
    specs[JunkCategoryType::tempFiles] = {{file("C:\\T\\a", 1024)}, std::nullopt, {1024, 1, {}}};
    const std::string prompt = "Will permanently remove 1 item / 1.00 KB. This cannot be undone.\nProceed? [y/N] ";

    Run r = run({"clean", "--category=temp", "--json"}, "y\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, prompt);
    EXPECT_EQ(r.out, "{\"mode\":\"clean\"," + _head +
                         ",\"results\":{\"temp\":{\"itemsDeleted\":1,\"bytesFreed\":1024,\"failures\":[]}}}\n");

    // A refusal leaves standard output empty instead of writing an empty JSON report; the exit
    // code of 1 tells the script.
    r = run({"clean", "--category=temp", "--json"}, "n\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, prompt + "Aborted.\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(ScanCleanCommands, UnknownIdsWarnAndTheOthersRun) {
    specs[JunkCategoryType::dnsCache].items = {kDns};
    // Ids are case-sensitive, so Temp is unknown although temp exists. Each unknown id gets its
    // own warning, in the order given.
    Run r = run({"scan", "--category=nope,dns-cache,Temp"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "[warn] unknown category: nope\n[warn] unknown category: Temp\n");
    EXPECT_EQ(r.out, "  dns-cache: 1 item, 0 B\n---\nTotal: 1 item, 0 B reclaimable.\n");

    // When no id is known, nothing is scanned; the command does not fall back to all categories.
    r = run({"scan", "--category=nope"});
    EXPECT_EQ(r.out, "---\nTotal: 0 items, 0 B reclaimable.\n");
}

TEST_F(ScanCleanCommands, FailedScanWarnsAndKeepsWhatItDelivered) {
    // The scanner delivers one item and an error together. The item must stay in the counts, and
    // the warning fills path and detail into the message text.
    specs[JunkCategoryType::browserCache] = {
        {file("C:\\B\\1", 5)}, Message{"scan.list-failed", {{"path", "C:\\P"}, {"detail", "Access is denied."}}}, {}};
    Run r = run({"scan", "--category=browser-cache,temp"});
    EXPECT_EQ(r.err, "[warn] browser-cache scan failed: Could not read C:\\P: Access is denied.\n");
    // Categories follow the order of the argument: browser-cache comes before temp here, the
    // reverse of a full scan.
    EXPECT_EQ(r.out,
              "  browser-cache: 1 item, 5 B\n  temp: 0 items, 0 B\n---\nTotal: 1 item, 5 B reclaimable.\n");
}

TEST_F(ScanCleanCommands, CategoryListedTwiceKeepsItsFirstPlaceAndIsCleanedOnce) {
    specs[JunkCategoryType::tempFiles].items = {file("C:\\T\\a", 1)};
    specs[JunkCategoryType::dnsCache].items = {kDns};
    Run r = run({"clean", "--yes", "--category=temp,dns-cache,temp"});
    // The zeros come from the default CleanReport in the specs: the text shows what the scanner
    // reports, not how many items it was given.
    EXPECT_EQ(r.out.substr(0, r.out.find("---")),
              "  temp: 0 items, 0 B freed, 0 failures\n  dns-cache: 0 items, 0 B freed, 0 failures\n");
    // One log entry per category shows that the second temp did not start another clean.
    EXPECT_EQ(cleaned->cleaned, (std::vector<std::vector<JunkItem>>{{file("C:\\T\\a", 1)}, {kDns}}));
}

// The real DNS scanner: its one item of 0 bytes is part of every full scan.
TEST_F(ScanCleanCommands, DnsCategoryAlwaysHasOneItemOfZeroBytes) {
    std::ostringstream out, err;
    std::istringstream in;
    // With no factory argument the runner uses its own scanners. SetUp still applies, so _head
    // matches here too.
    CliRunner cli(out, err, in);
    EXPECT_EQ(cli.tryRunCli({"scan", "--json", "--category=dns-cache"}), 0);
    EXPECT_EQ(out.str(), "{\"mode\":\"scan\"," + _head +
                             ",\"partial\":false,\"unreadable\":0,\"total\":{\"items\":1,\"bytes\":0,\"humanSize\":\"0 B\"},\"categories\":{"
                             "\"dns-cache\":{\"items\":1,\"bytes\":0,\"humanSize\":\"0 B\",\"unreadable\":0,\"samples\":["
                             "{\"path\":\"dns:cache\",\"size\":0,\"isDirectory\":false,\"isVirtual\":true,"
                             "\"noteCode\":\"junk.note.dns-flush\",\"note\":\"Runs ipconfig /flushdns\"}]}}}\n");
}

}  // namespace
}  // namespace kelvane
