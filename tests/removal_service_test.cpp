#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "data/services/removal_service.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

bool present(const std::string& path) { return fs::exists(toFsPath(path)); }

// Stands in for the Recycle Bin: deletes for real unless told to refuse.
struct Bin {
    bool refuse = false;
    std::vector<std::string> moved;
    RemovalService::RecycleMove move() {
        return [this](const std::string& path) {
            if (refuse) return false;
            moved.push_back(path);
            std::error_code ignored;
            return fs::remove_all(toFsPath(path), ignored) > 0;
        };
    }
};

}  // namespace

void PrintTo(const CleanFailure& f, std::ostream* out) {
    *out << f.path << ": " << removalOutcomeId(f.outcome) << (f.detail.empty() ? "" : " (" + f.detail + ")");
}

namespace {

ScannedPath scanned(const std::string& path) { return {path, platform::realFileSystem().inspect(path).identity}; }

// Overwrites a few bytes in the middle and puts the time back, as tools
// that restore times do: size and time say nothing changed.
void editInPlaceKeepingTime(const std::string& path) {
    const auto before = fs::last_write_time(toFsPath(path));
    {
        std::fstream file(toFsPath(path), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(1000);
        file.write("edited in place", 14);
    }
    fs::last_write_time(toFsPath(path), before);
}

TEST(RemovalService, EachItemGetsItsOutcomeAndScanTimeSizesAreCounted) {
    test::TempDir dir;
    const std::string grown = dir.writeFile("grown.bin", 100);
    const std::string swapped = dir.writeFile("swapped.bin", 10);
    const std::string gone = dir.writeFile("gone.bin", 10);
    const std::string refused = dir.writeFile("refused.bin", 10);
    const std::string folder = dir.makeDir("Leftover");
    dir.writeFile("Leftover/inside.dat", 5);
    std::vector<RemovalItem> items = {
        {scanned(grown), 40, {}},   {scanned(swapped), 10, {}},
        {scanned(gone), 10, {}},    {{"C:\\Windows\\System32\\x.dll", {}}, 3, {}},
        {scanned(refused), 10, {}}, {scanned(folder), 5, {}},
    };
    dir.writeFile("grown.bin", 500);  // the same file, bigger now
    fs::rename(toFsPath(dir.writeFile("fresh.bin", 10)), toFsPath(swapped));
    fs::remove(toFsPath(gone));

    Bin bin;
    std::vector<RemovalProgress> heard;
    test::LogCapture log;
    CleanReport report = RemovalService(RemovalModule::residue, RemovalMethod::recycleBin, platform::realFileSystem(),
                                        [&](const std::string& path) { return path != refused && bin.move()(path); })
                             .remove(items, {{}, [&](const RemovalProgress& p) { heard.push_back(p); }});

    EXPECT_EQ(report.itemsDeleted, 2);
    EXPECT_EQ(report.bytesFreed, 45);  // as scanned, not as the grown file is now
    EXPECT_FALSE(report.partial);
    EXPECT_EQ(report.failures,
              (std::vector<CleanFailure>{{swapped, RemovalOutcome::replaced, ""},
                                         {gone, RemovalOutcome::gone, ""},
                                         {"C:\\Windows\\System32\\x.dll", RemovalOutcome::protectedPath, ""},
                                         {refused, RemovalOutcome::couldNotRecycle, ""}}));
    EXPECT_FALSE(present(grown));
    EXPECT_FALSE(present(folder));
    EXPECT_TRUE(present(swapped));
    EXPECT_TRUE(present(refused));
    EXPECT_TRUE(log.contains("[residue] replaced: " + swapped, "Removal"));
    ASSERT_EQ(heard.size(), items.size());
    EXPECT_EQ(heard.back().done, items.size());
    EXPECT_EQ(heard.back().bytesDone, 78);
    EXPECT_EQ(heard.back().bytesTotal, 78);
}

TEST(RemovalService, AStopLeavesTheRestUntriedAndMarksThePartialReport) {
    test::TempDir dir;
    const std::string a = dir.writeFile("a.bin", 10), b = dir.writeFile("b.bin", 10), c = dir.writeFile("c.bin", 10);
    std::stop_source stop;
    Bin bin;
    CleanReport report =
        RemovalService(RemovalModule::largeFiles, RemovalMethod::recycleBin, platform::realFileSystem(), bin.move())
            .remove({{scanned(a), 10, {}}, {scanned(b), 10, {}}, {scanned(c), 10, {}}},
                    {stop.get_token(), [&](const RemovalProgress& p) {
                         if (p.done == 1) stop.request_stop();
                     }});
    EXPECT_EQ(report, (CleanReport{10, 1, {}, true, 2, 10}));  // the one removed went to the bin
    EXPECT_TRUE(present(b));
    EXPECT_TRUE(present(c));
}

// The copies of one group as a duplicate search met them.
struct Group {
    test::TempDir dir;
    std::vector<std::string> paths;
    std::vector<ScannedPath> copies;
    explicit Group(int count) {
        for (int i = 0; i < count; ++i) paths.push_back(dir.writeFile("copy" + std::to_string(i) + ".bin", 4096, 'd'));
        for (const auto& path : paths) copies.push_back(scanned(path));
    }
    RemovalItem item(int i) const { return {copies[i], 4096, copies}; }
};

TEST(RemovalService, ADuplicateGoesOnlyWhileACopyThatStaysHoldsTheSameBytes) {
    struct Case {
        const char* what;
        int copies;
        std::vector<int> submitted;
        void (*afterSubmit)(const Group&);
        std::vector<RemovalOutcome> outcomes;  // of the submitted, in order
    };
    const Case cases[] = {
        {"one of two", 2, {1}, [](const Group&) {}, {RemovalOutcome::removed}},
        // A list that lost its keeper after submission: the keeper is gone from the disk.
        {"keeper removed meanwhile",
         2,
         {1},
         [](const Group& g) { fs::remove(toFsPath(g.paths[0])); },
         {RemovalOutcome::lastCopy}},
        // Every copy submitted: a copy still to be handled never counts as
        // the one that stays, so the first stays and the rest go beside it.
        {"every copy", 2, {0, 1}, [](const Group&) {}, {RemovalOutcome::lastCopy, RemovalOutcome::removed}},
        {"every copy of three",
         3,
         {0, 1, 2},
         [](const Group&) {},
         {RemovalOutcome::lastCopy, RemovalOutcome::removed, RemovalOutcome::removed}},
        // The digest came from a cache keyed by size and time; the bytes moved on.
        {"edited in place",
         2,
         {1},
         [](const Group& g) { editInPlaceKeepingTime(g.paths[1]); },
         {RemovalOutcome::changed}},
        {"keeper edited in place",
         2,
         {1},
         [](const Group& g) { editInPlaceKeepingTime(g.paths[0]); },
         {RemovalOutcome::changed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group group(c.copies);
        std::vector<RemovalItem> items;
        for (int i : c.submitted) items.push_back(group.item(i));
        c.afterSubmit(group);
        Bin bin;
        CleanReport report =
            RemovalService(RemovalModule::duplicates, RemovalMethod::recycleBin, platform::realFileSystem(), bin.move())
                .remove(items);
        std::vector<RemovalOutcome> outcomes;
        std::size_t failure = 0;
        for (const RemovalItem& item : items) {
            const bool failed = failure < report.failures.size() && report.failures[failure].path == item.scanned.path;
            outcomes.push_back(failed ? report.failures[failure++].outcome : RemovalOutcome::removed);
            EXPECT_EQ(present(item.scanned.path), failed) << item.scanned.path;
        }
        EXPECT_EQ(outcomes, c.outcomes);
    }
}

// Another name for the very same file (a hard link here; a link, a junction
// or another spelling of a root alike) is no copy that stays.
TEST(RemovalService, ADuplicateWhoseOnlyOtherCopyIsItselfStays) {
    test::TempDir dir;
    const std::string file = dir.writeFile("only.bin", 4096, 'o');
    const std::string alias = dir.join("alias.bin");
    std::error_code error;
    fs::create_hard_link(toFsPath(file), toFsPath(alias), error);
    if (error) GTEST_SKIP() << "no hard link here: " << error.message();
    const std::vector<ScannedPath> group = {scanned(file), scanned(alias)};
    Bin bin;
    CleanReport report =
        RemovalService(RemovalModule::duplicates, RemovalMethod::recycleBin, platform::realFileSystem(), bin.move())
            .remove({{group[1], 4096, group}});
    EXPECT_EQ(report, (CleanReport{0, 0, {{alias, RemovalOutcome::lastCopy, ""}}}));
    EXPECT_TRUE(bin.moved.empty());
}

}  // namespace
}  // namespace kelvane
