// The history file: what a line keeps, what a torn line costs, and its bounds.
#include "data/services/removal_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/utils/path_text.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// One day is 86,400,000 ms. The constant is 64-bit because multiples such as 185 * kDay,
// 15,984,000,000, do not fit a 32-bit int.
constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kNow = 1800000000000;  // 2027-01-15

// Reads in binary so the text comes back byte for byte, line ends included: the tests below cut
// and edit it and write it back. A file that cannot be opened yields an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(toFsPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves timeMs, run, seq and module unset, since HistoryRun::record fills them in. A test that
// compares a whole entry has to set those four itself.
HistoryEntry sampleEntry() {
    HistoryEntry e;
    e.kind = HistoryKind::registryValue;
    e.path = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Tool";
    e.size = 12;
    e.identity = {7, 0, 99};
    e.method = HistoryMethod::valueDelete;
    e.outcome = RemovalOutcome::removed;
    // The length 6 is passed because the data holds zero bytes. Built from the bare literal, the
    // string would end after the percent sign and the test would no longer cover embedded zeros.
    e.value = RemovedValue{"Tool", 2, std::string("%\0A\0\0\0", 6), true};
    return e;
}

TEST(RemovalHistory, KeepsEveryFieldOfAnEntryAndARestore) {
    test::TempDir dir;
    // The fixed clock makes the stored time exactly kNow, so whole entries can be compared.
    auto history = std::make_shared<RemovalHistory>(dir.join("history.jsonl"), [] { return kNow; });
    std::string runId;
    {
        HistoryRun run("startup", history);
        runId = run.id();
        run.record(sampleEntry());
        HistoryEntry key = sampleEntry();
        key.kind = HistoryKind::registryKey;
        key.method = HistoryMethod::registryExport;
        key.outcome = RemovalOutcome::keyDeleteFailed;
        key.detail = "access denied";
        // The second entry drops the value and the identity, so both the filled and the absent
        // form of these fields pass through the file.
        key.value.reset();
        key.identity = {};
        key.backup = "C:\\Users\\me\\AppData\\Roaming\\Kelvane\\backups\\x\\HKCU_Software_Acme.reg";
        run.record(key);
    }
    // A restore names its entry by run id, a dot and the entry's seq. Numbering starts at 1 in
    // each run, so ".1" is the sampleEntry recorded first.
    history->append(RestoreRecord{kNow + 5, runId + ".1", RestoreOutcome::valueExists, ""});

    HistoryLog log = history->read();
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.skippedLines, 0);
    HistoryEntry expected = sampleEntry();
    expected.timeMs = kNow;
    expected.run = runId;
    expected.seq = 1;
    expected.module = "startup";
    EXPECT_EQ(log.entries[0], expected);
    EXPECT_EQ(log.entries[1].id(), runId + ".2");
    EXPECT_EQ(log.entries[1].backup, "C:\\Users\\me\\AppData\\Roaming\\Kelvane\\backups\\x\\HKCU_Software_Acme.reg");
    EXPECT_EQ(log.entries[1].outcome, RemovalOutcome::keyDeleteFailed);
    EXPECT_EQ(log.entries[1].detail, "access denied");
    EXPECT_FALSE(log.entries[1].identity.known());
    ASSERT_EQ(log.restores.size(), 1u);
    EXPECT_EQ(log.restores[0], (RestoreRecord{kNow + 5, runId + ".1", RestoreOutcome::valueExists, ""}));
}

TEST(RemovalHistory, NothingIsWrittenWithoutAnInstalledHistory) {
    // Clears the process-wide history, which a HistoryRun built without a history argument relies
    // on. Without one the run has an empty id and record does nothing.
    RemovalHistory::install(nullptr);
    HistoryRun run("junk");
    EXPECT_TRUE(run.id().empty());
    run.record(sampleEntry());  // no file anywhere to check: it just must not fail
}

// A writer killed mid-line leaves a torn last line: it is skipped with a
// warning, every earlier line is read, and the next append starts afresh.
TEST(RemovalHistory, ATornLastLineIsSkippedAndTheNextAppendStartsANewLine) {
    test::TempDir dir;
    const std::string path = dir.join("history.jsonl");
    auto history = std::make_shared<RemovalHistory>(path, [] { return kNow; });
    {
        HistoryRun run("large", history);
        run.record(sampleEntry());
    }
    const std::string whole = slurp(path);
    {
        std::ofstream out(toFsPath(path), std::ios::binary | std::ios::app);
        out << whole.substr(0, whole.size() / 2);  // half of a line, no line end
    }
    test::LogCapture logs;
    HistoryLog torn = history->read();
    EXPECT_EQ(torn.entries.size(), 1u);
    EXPECT_EQ(torn.skippedLines, 1);
    EXPECT_TRUE(logs.contains("torn line"));

    {
        HistoryRun run("large", history);
        // Had this entry been joined to the torn half, the two would form one unreadable line and
        // the count below would stay at 1 entry.
        run.record(sampleEntry());
    }
    HistoryLog after = history->read();
    EXPECT_EQ(after.entries.size(), 2u);
    EXPECT_EQ(after.skippedLines, 1);  // the torn half stays a line of its own
}

// A hand-edited number no integer holds is an unreadable line, not a
// number cast out of its range.
TEST(RemovalHistory, ALineWhoseNumbersAreNotWholeIsSkipped) {
    test::TempDir dir;
    const std::string path = dir.join("history.jsonl");
    auto history = std::make_shared<RemovalHistory>(path, [] { return kNow; });
    {
        HistoryRun run("large", history);
        run.record(sampleEntry());
    }
    const std::string good = slurp(path);
    // The stretch replaced below runs from the quote before seq up to the next comma, so "seq":1,
    // turns into "seq":1e300, and the rest of the line stays valid.
    const std::size_t at = good.find("\"seq\":");
    ASSERT_NE(at, std::string::npos);
    // 1e300 is far above the 64-bit range, 1.5 has a fraction, and -1e19 lies below the smallest
    // 64-bit integer, about -9.22e18.
    for (const char* number : {"1e300", "1.5", "-1e19"}) {
        std::string edited = good;
        edited.replace(at, good.find(',', at) - at, std::string("\"seq\":") + number);
        {
            std::ofstream out(toFsPath(path), std::ios::binary | std::ios::trunc);
            out << good << edited;
        }
        HistoryLog log = history->read();
        EXPECT_EQ(log.entries.size(), 1u) << number;
        EXPECT_EQ(log.skippedLines, 1) << number;
    }
}

TEST(RemovalHistory, ARunDropsEntriesOlderThan180DaysAndAllButTheNewestLines) {
    test::TempDir dir;
    const std::string path = dir.join("history.jsonl");
    // The history's clock holds a reference to this variable, so assigning to it moves time on for
    // the same history object.
    std::int64_t clock = kNow - 185 * kDay;
    auto history = std::make_shared<RemovalHistory>(path, [&clock] { return clock; });
    {
        HistoryRun old("junk", history);
        old.record(sampleEntry());
        old.record(sampleEntry());
    }
    clock = kNow - 100 * kDay;
    {
        HistoryRun recent("junk", history);
        recent.record(sampleEntry());
    }
    // When the second run began, the first two entries were 85 days old, so all three are still
    // there. At kNow they are 185 days old and the third 100, which puts only the first two past
    // the limit.
    ASSERT_EQ(history->read().entries.size(), 3u);
    clock = kNow;
    {
        HistoryRun next("junk", history);  // the bounds apply as a run begins
    }
    HistoryLog log = history->read();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].timeMs, kNow - 100 * kDay);

    // Past the line limit the oldest lines go, the newest stay.
    std::string many;
    HistoryEntry line = sampleEntry();
    line.value.reset();
    for (std::int64_t i = 0; i < RemovalHistory::kMaxLines + 5; ++i) {
        // The stamps are recent, so only the line limit can drop anything here. A thousand lines
        // in a row share a stamp, and seq tells them apart.
        line.timeMs = kNow - 1000 + i / 1000;
        line.seq = i;
        many += RemovalHistory::encode(line) + "\n";
    }
    dir.writeText("history.jsonl", many);
    { HistoryRun next("junk", history); }
    log = history->read();
    ASSERT_EQ(log.entries.size(), static_cast<std::size_t>(RemovalHistory::kMaxLines));
    // Lines numbered 0 to kMaxLines + 4 were written. Dropping the five oldest, 0 to 4, leaves
    // exactly kMaxLines.
    EXPECT_EQ(log.entries.front().seq, 5);
    EXPECT_EQ(log.entries.back().seq, RemovalHistory::kMaxLines + 4);
}

}  // namespace
}  // namespace kelvane
