/*
 * Tests the two scanners whose junk is not a set of files: the recycle bin and the DNS cache. Each
 * offers at most one virtual item, and cleaning that item calls the system once instead of
 * removing paths. Fakes stand in for the bin and the process runner; they supply the next result
 * and count the calls, so nothing on the machine is emptied or flushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scanners/dns_cache_scanner.h"
#include "data/scanners/recycle_bin_scanner.h"
#include "support/fake_process_runner.h"
#include "support/fake_recycle_bin.h"
#include "support/log_capture.h"

namespace kelvane {
namespace {

// Collects what a scan offers. The scan's own result must be false in every case, including that
// of an unreadable bin.
std::vector<JunkItem> scanAll(JunkScanner& scanner) {
    std::vector<JunkItem> items;
    EXPECT_FALSE(scanner.scan([&](const JunkItem& item) { items.push_back(item); }));
    return items;
}

const platform::SystemCommand kFlush{"flush", {"--now"}};

TEST(RecycleBinScanner, OffersTheWholeBinAsOneItemWithItsCount) {
    test::FakeRecycleBin bin;
    // In order: status, size in bytes and number of items. The item below carries the size as a
    // number and the count as text in its note.
    bin.nextQuery = {0, 3 * 1024 * 1024, 12};
    RecycleBinScanner scanner(bin);
    EXPECT_EQ(scanner.type(), JunkCategoryType::recycleBin);
    EXPECT_EQ(scanAll(scanner), (std::vector<JunkItem>{{"shell:RecycleBinFolder", 3 * 1024 * 1024, false, true,
                                                        Message{"junk.note.bin-items", {{"n", "12"}}}}}));
    EXPECT_EQ(bin.queries, 2);  // size and count are asked for separately
}

TEST(RecycleBinScanner, EmptyOrUnreadableBinOffersNothing) {
    struct Case {
        platform::RecycleBinQuery query;
        bool warns;
    };
    // Size decides, not count: two items of 0 bytes together are not worth offering, and that is
    // no error. Only a failed status is logged.
    const Case cases[] = {
        {{0, 0, 0}, false},
        {{0, 0, 2}, false},
        {{static_cast<long>(0x80004005), 0, 0}, true},
    };
    for (const auto& c : cases) {
        test::FakeRecycleBin bin;
        bin.nextQuery = c.query;
        test::LogCapture log;
        RecycleBinScanner scanner(bin);
        EXPECT_TRUE(scanAll(scanner).empty());
        // The log shows the status as a signed 32-bit number: 0x80004005 is 2147500037, less 2^32
        // gives -2147467259. A 64-bit long holds the positive form, so the value has to be
        // narrowed before it is printed.
        EXPECT_EQ(log.contains("SHQueryRecycleBin failed: hr=-2147467259", "RecycleBin"), c.warns);
    }
}

TEST(RecycleBinScanner, CleanReportsScanTimeSizeOrTheFailure) {
    const JunkItem item{"shell:RecycleBinFolder", 3000, false, true, Message{"junk.note.bin-items", {{"n", "12"}}}};
    test::FakeRecycleBin bin;
    RecycleBinScanner scanner(bin);
    // The 3000 bytes are those of the item passed in, as found by the scan.
    EXPECT_EQ(scanner.clean({item}), (CleanReport{3000, 1, {}}));

    bin.emptyStatus = static_cast<long>(0x80004005);
    test::LogCapture log;
    // A failed clean claims no bytes and no items, and names the item with its reason.
    EXPECT_EQ(scanner.clean({item}),
              (CleanReport{0, 0, {{"shell:RecycleBinFolder", RemovalOutcome::binNotEmptied, ""}}}));
    EXPECT_TRUE(log.contains("SHEmptyRecycleBin failed: hr=-2147467259", "RecycleBin"));

    EXPECT_EQ(scanner.clean({}), CleanReport::empty());
    // Counts attempts, so the failed one is included; the clean without items added none.
    EXPECT_EQ(bin.emptied, 2);
}

TEST(DnsCacheScanner, AlwaysOffersOneVirtualItemOfZeroBytes) {
    test::FakeProcessRunner runner;
    DnsCacheScanner scanner(runner, kFlush);
    EXPECT_EQ(scanner.type(), JunkCategoryType::dnsCache);
    EXPECT_EQ(scanAll(scanner), (std::vector<JunkItem>{{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}}}));
    // Scanning only offers the item; the command must not run before a clean.
    EXPECT_TRUE(runner.runs.empty());
}

TEST(DnsCacheScanner, CleanRunsTheFlushOnceAndReportsItsOutcome) {
    const JunkItem item{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}};
    struct Case {
        platform::ProcessResult result;
        CleanReport report;
        bool warns;
    };
    // An error text means the command did not start, so it is reported in place of the exit code
    // and the exit warning stays out of the log.
    const Case cases[] = {
        {{std::nullopt, 0, "Successfully flushed"}, {0, 1, {}}, false},
        {{std::nullopt, 1, ""}, {0, 0, {{"dns:cache", RemovalOutcome::osError, "exit=1"}}}, true},
        {{"No such file or directory", 0, ""},
         {0, 0, {{"dns:cache", RemovalOutcome::osError, "No such file or directory"}}},
         false},
    };
    for (const auto& c : cases) {
        test::FakeProcessRunner runner;
        runner.next = c.result;
        test::LogCapture log;
        DnsCacheScanner scanner(runner, kFlush);
        // The same item is passed twice, yet the command runs once and a success counts as one.
        EXPECT_EQ(scanner.clean({item, item}), c.report);
        EXPECT_EQ(runner.runs, (std::vector<std::vector<std::string>>{{"flush", "--now"}}));
        EXPECT_EQ(log.contains("flushdns exit=1", "DNS"), c.warns);
    }
}

TEST(DnsCacheScanner, CleaningNothingRunsNothing) {
    test::FakeProcessRunner runner;
    EXPECT_EQ(DnsCacheScanner(runner, kFlush).clean({}), CleanReport::empty());
    EXPECT_TRUE(runner.runs.empty());
}

}  // namespace
}  // namespace kelvane
