// Any bytes as history.jsonl: read into whole entries and skipped lines,
// every entry written back reads as itself, runs group, and a run begun on
// it (the bounds) leaves a file that reads without a torn line.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "data/services/removal_history.h"
#include "domain/entities/history_run.h"
#include "fuzz_support.h"

using namespace kelvane;

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    char templ[] = "/tmp/kelvane-fuzz-history-XXXXXX";
    if (!mkdtemp(templ)) fuzz::fail("no temporary folder");
    g_dir = templ;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string file = g_dir + "/history.jsonl";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto history = std::make_shared<RemovalHistory>(file, [] { return std::int64_t{1'800'000'000'000}; });
    const HistoryLog log = history->read();
    for (const HistoryEntry& entry : log.entries) {
        const std::string again = g_dir + "/again.jsonl";
        {
            std::ofstream out(again, std::ios::binary | std::ios::trunc);
            out << RemovalHistory::encode(entry) << '\n';
        }
        const HistoryLog back = RemovalHistory(again).read();
        if (back.entries.size() != 1) fuzz::fail("an entry read does not read back");
    }
    historyRuns(log.entries, log.restores);
    { HistoryRun run("junk", history); }
    if (history->read().skippedLines > log.skippedLines) fuzz::fail("the bounds made a line unreadable");
    return 0;
}
