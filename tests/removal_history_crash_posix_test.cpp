// A writer of the history killed at random points: the file must always be
// readable and hold every entry whose append had returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "data/services/removal_history.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

constexpr int kRuns = 200;
constexpr int kRunsPerFile = 20;  // a fresh file now and then keeps each read small
constexpr std::int64_t kAppends = 60;
constexpr int kRunIdBytes = 20;  // "20270103-071644-3f2a"

// The child: one run of appends, then waiting to be killed; after each
// append returns it says so through the pipe.
[[noreturn]] void appendUntilKilled(const std::string& path, int reportFd) {
    auto history = std::make_shared<RemovalHistory>(path);
    HistoryRun run("large", history);
    if (::write(reportFd, run.id().data(), kRunIdBytes) != kRunIdBytes) ::_exit(3);
    HistoryEntry entry;
    entry.path = "/data/" + std::string(400, 'p') + ".iso";
    entry.size = 1 << 30;
    entry.method = HistoryMethod::recycleBin;
    for (std::int64_t seq = 1; seq <= kAppends; ++seq) {
        run.record(entry);
        if (::write(reportFd, &seq, sizeof seq) != sizeof seq) ::_exit(3);
    }
    for (;;) ::pause();
}

TEST(RemovalHistoryCrash, KilledWritersNeverCostAnEntryWhoseAppendReturned) {
    test::TempDir dir;
    std::mt19937 random(20270103);
    std::string path;
    std::map<std::string, std::int64_t> confirmed;  // run id -> last seq whose append returned
    for (int i = 0; i < kRuns; ++i) {
        if (i % kRunsPerFile == 0) {
            path = dir.join("history-" + std::to_string(i) + ".jsonl");
            confirmed.clear();
        }
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            appendUntilKilled(path, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;

        std::string id(kRunIdBytes, '\0');
        std::int64_t last = 0;
        if (::read(fds[0], id.data(), kRunIdBytes) == kRunIdBytes) {
            std::int64_t seq = 0;
            while (::read(fds[0], &seq, sizeof seq) == sizeof seq) last = seq;
            confirmed[id] = last;
        }
        ::close(fds[0]);

        HistoryLog log = RemovalHistory(path).read();
        ASSERT_FALSE(log.error) << *log.error;
        // At most the line being written when the kill came is torn.
        EXPECT_LE(log.skippedLines, i % kRunsPerFile + 1);
        std::map<std::string, std::set<std::int64_t>> held;
        for (const HistoryEntry& e : log.entries) held[e.run].insert(e.seq);
        for (const auto& [run, lastSeq] : confirmed) {
            const auto& seqs = held[run];
            for (std::int64_t s = 1; s <= lastSeq; ++s) {
                ASSERT_TRUE(seqs.contains(s)) << "run " << i << ": entry " << run << "." << s << " was lost";
            }
        }
    }
}

}  // namespace
}  // namespace kelvane
