/*
 * Checks the size tree that DiskTreemapScanner::scan builds and the progress it reports on the
 * way. The fake trees go through scanAll or a scanner of the test's own, and where a whole
 * DiskNode tree is compared, sizes, child order and missing children are checked together; one
 * test repeats the sums on a real disk. Several cases run with one thread and with more and expect
 * the same result. Expected nodes come from file and dir, which take their names from the
 * scanner's own basenameOrDrive, so the last test checks that function by itself.
 */
#include "data/scanners/disk_treemap_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

namespace kelvane {

// GoogleTest finds PrintTo by argument-dependent lookup, which doesn't look into an unnamed
// namespace, so both overloads stand outside the one below. Moved into it, they would not be used
// for failure messages.
void PrintTo(const DiskScanProgress& p, std::ostream* os) {
    *os << "{" << p.currentPath << ", " << p.entries << ", " << p.bytes << "}";
}
void PrintTo(const DiskNode& n, std::ostream* os) {
    *os << "{" << n.path << " " << n.size << (n.isDirectory ? " dir" : "");
    // A folder whose children were not kept prints no brackets, one with an empty list prints [],
    // so a mismatch between the two can be seen.
    if (n.children) {
        *os << " [";
        for (const auto& c : *n.children) PrintTo(c, os);
        *os << "]";
    }
    *os << "}";
}

namespace {

using test::nativePath;
using Children = std::vector<DiskNode>;

DiskNode file(const std::string& path, std::int64_t size) {
    std::string p = nativePath(path);
    return DiskNode{p, DiskTreemapScanner::basenameOrDrive(p), size, false, std::nullopt};
}
// Pass std::nullopt for a folder at the depth limit: its size is counted but its children are not
// kept. That is not the same as an empty list.
DiskNode dir(const std::string& path, std::int64_t size, std::optional<Children> children) {
    std::string p = nativePath(path);
    return DiskNode{p, DiskTreemapScanner::basenameOrDrive(p), size, true, std::move(children)};
}

struct Outcome {
    std::optional<DiskNode> node;
    std::vector<DiskScanProgress> progress;
};

Outcome scanAll(platform::FileSystem& fs, int maxDepth, unsigned threads, const std::string& root = nativePath("/r")) {
    Outcome out;
    DiskTreemapScanner scanner(maxDepth, fs, threads);
    out.node = scanner.scan(root, [&](const DiskScanProgress& p) { out.progress.push_back(p); });
    return out;
}

// A tree with every kind of entry the walk treats specially.
void stageMixedTree(test::FakeFileSystem& fs) {
    // Twelve entries are met below /r: the files small.txt, empty.txt, one.bin, two.bin, three.bin
    // and gone.bin, the folders emptydir, a, b, c and locked, and the link. elsewhere.bin is not
    // among them, as the link is not entered.
    fs.addFile(nativePath("/r/small.txt"), 10);
    fs.addFile(nativePath("/r/empty.txt"), 0);
    fs.addDir(nativePath("/r/emptydir"));
    fs.addFile(nativePath("/r/a/one.bin"), 100);
    fs.addFile(nativePath("/r/a/b/two.bin"), 1000);
    fs.addFile(nativePath("/r/a/b/c/three.bin"), 5);
    fs.addLink(nativePath("/r/link"));
    fs.addFile(nativePath("/r/link/elsewhere.bin"), 1 << 30);  // what the link points at
    fs.addFile(nativePath("/r/gone.bin"), 77);
    // Still listed, so it counts as an entry, but its 77 bytes are in no expected size.
    fs.vanish(nativePath("/r/gone.bin"));
    fs.failListing(nativePath("/r/locked"), "Access is denied");
}

TEST(DiskTreemapScanner, KeepsTheTreeToMaxDepthAndCountsEverythingBelow) {
    struct Case {
        int maxDepth;
        DiskNode expected;
    };
    // /r/a holds 100 + 1000 + 5 = 1105 bytes and small.txt adds 10, giving 1115 whatever maxDepth
    // is. Children stand largest first, and entries that add no bytes, such as empty.txt or
    // emptydir, have no node.
    const std::vector<Case> cases = {
        {1, dir("/r", 1115, Children{dir("/r/a", 1105, std::nullopt), file("/r/small.txt", 10)})},
        {2, dir("/r", 1115,
                Children{dir("/r/a", 1105, Children{dir("/r/a/b", 1005, std::nullopt), file("/r/a/one.bin", 100)}),
                         file("/r/small.txt", 10)})},
        {0, dir("/r", 1115, std::nullopt)},
    };
    test::FakeFileSystem fs;
    stageMixedTree(fs);
    for (const auto& c : cases) {
        for (unsigned threads : {1u, 3u}) {
            SCOPED_TRACE("maxDepth " + std::to_string(c.maxDepth) + ", threads " + std::to_string(threads));
            test::LogCapture log;
            auto out = scanAll(fs, c.maxDepth, threads);
            ASSERT_TRUE(out.node);
            EXPECT_EQ(*out.node, c.expected);
            // Every entry counts, the empty, vanished, linked and unlistable ones too;
            // bytes are only the readable files.
            EXPECT_EQ(out.progress.back(), (DiskScanProgress{nativePath("/r"), 12, 1115}));
            EXPECT_TRUE(
                log.contains("list failed at " + nativePath("/r/locked") + ": Access is denied", "DiskTreemapScanner"));
        }
    }
}

TEST(DiskTreemapScanner, CapsChildrenAt200WithASummaryNodeLast) {
    struct Case {
        int files;
        std::int64_t sizeEach;  // 0: sizes 1, 2, 3 ...
        std::string lastName;
        std::int64_t lastSize;
        std::int64_t summarized;
    };
    // At most 200 children are kept, the summary included. With 201 files of sizes 1 to 201, the
    // 199 largest stay and 1 + 2 are folded into one node of 3 bytes; with 300 files of 10 bytes,
    // 101 are folded into 1010.
    const std::vector<Case> cases = {
        {200, 0, "f1", 1, 0},
        {201, 0, "<others>", 1 + 2, 2},
        {300, 10, "<others>", 1010, 101},  // larger than any kept child, still last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        test::FakeFileSystem fs;
        for (int i = 1; i <= c.files; ++i) {
            fs.addFile(nativePath("/r/f") + std::to_string(i), c.sizeEach ? c.sizeEach : i);
        }
        auto out = scanAll(fs, 6, 2);
        ASSERT_TRUE(out.node && out.node->children);
        const auto& kids = *out.node->children;
        ASSERT_EQ(kids.size(), std::min<std::size_t>(c.files, 200));
        EXPECT_EQ(kids.back().name, c.lastName);
        EXPECT_EQ(kids.back().size, c.lastSize);
        EXPECT_EQ(kids.back().summarized, c.summarized);
        EXPECT_EQ(kids.back().path, joinPath(nativePath("/r"), c.lastName));
        EXPECT_FALSE(kids.back().isDirectory);
        EXPECT_EQ(kids.front().size, c.sizeEach ? c.sizeEach : c.files);
        std::int64_t sum = 0;
        for (const auto& k : kids) sum += k.size;
        EXPECT_EQ(sum, out.node->size);
    }
}

TEST(DiskTreemapScanner, ProgressEvery500EntriesThenTheTotals) {
    test::FakeFileSystem fs;
    for (int i = 0; i < 1234; ++i) fs.addFile(nativePath("/r/f") + std::to_string(i), 2);
    auto out = scanAll(fs, 6, 2);
    const std::string root = nativePath("/r");
    // A report is made when the 500th entry is counted but before its own bytes are added: 499
    // files of 2 bytes give 998. The final report has the full 1234 × 2 = 2468.
    EXPECT_EQ(out.progress, (std::vector<DiskScanProgress>{{root, 500, 998}, {root, 1000, 1998}, {root, 1234, 2468}}));
}

TEST(DiskTreemapScanner, CancelMidWalkCompletesWithNoneAndNoMoreProgress) {
    test::FakeFileSystem fs;
    for (int d = 0; d < 4; ++d) {
        std::string deep = "/r/d" + std::to_string(d) + "/x/y/z";
        for (int i = 0; i < 400; ++i) fs.addFile(nativePath(deep + "/f") + std::to_string(i), 1);
    }
    for (unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        DiskTreemapScanner scanner(6, fs, threads);
        std::vector<DiskScanProgress> progress;
        auto node = scanner.scan(nativePath("/r"), [&](const DiskScanProgress& p) {
            progress.push_back(p);
            // The tree has 1616 entries, enough for reports at 500, 1000 and 1500 and a final one.
            // Cancelling from inside the first must silence the rest.
            scanner.cancel();
        });
        EXPECT_FALSE(node);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].entries, 500);
    }
}

TEST(DiskTreemapScanner, MissingRootGivesNone) {
    test::FakeFileSystem fs;
    auto out = scanAll(fs, 6, 2, nativePath("/absent"));
    EXPECT_FALSE(out.node);
    EXPECT_TRUE(out.progress.empty());
}

TEST(DiskTreemapScanner, ManyThreadsBuildTheSameTreeAsOne) {
    // A deterministic tree, wide and deep, with equal sizes whose order
    // must not depend on which thread finished first.
    test::FakeFileSystem fs;
    unsigned seed = 7;
    // The comma steps the seed first and then returns 15 bits of it, 0 to 32767. Unsigned overflow
    // wraps, so the fixed start value gives the same tree on each run.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    std::vector<std::string> dirs{"/r"};
    for (int i = 0; i < 3000; ++i) {
        std::string parent = dirs[next() % dirs.size()];
        if (next() % 8 == 0) {
            dirs.push_back(parent + "/d" + std::to_string(i));
            fs.addDir(nativePath(dirs.back()));
        } else {
            fs.addFile(nativePath(parent + "/f" + std::to_string(i)), next() % 4 * 100);
        }
    }
    auto one = scanAll(fs, 4, 1);
    for (unsigned threads : {2u, 5u}) {
        auto many = scanAll(fs, 4, threads);
        EXPECT_EQ(many.node, one.node);
        EXPECT_EQ(many.progress.back(), one.progress.back());
    }
}

// Each name used to add the file's size again, so a folder of hard links (as
// Windows' component store keeps) could outweigh the disk.
TEST(DiskTreemapScanner, AFileWithSeveralNamesIsCountedOnceAtTheFirstNameMet) {
    test::FakeFileSystem fs;
    fs.addFile(nativePath("/r/a/data.bin"), 4000);
    fs.addHardLink(nativePath("/r/a/again.bin"), nativePath("/r/a/data.bin"), 4000, 0);
    fs.addHardLink(nativePath("/r/b/data.bin"), nativePath("/r/a/data.bin"), 4000, 0);
    fs.addFile(nativePath("/r/b/own.bin"), 10);
    auto out = scanAll(fs, 6, 1);
    // again.bin and /r/b/data.bin name the file already met as /r/a/data.bin, so they get no node
    // and no bytes: 4000 + 10 = 4010. They do count among the 6 entries.
    EXPECT_EQ(out.node, dir("/r", 4010,
                            Children{dir("/r/a", 4000, Children{file("/r/a/data.bin", 4000)}),
                                     dir("/r/b", 10, Children{file("/r/b/own.bin", 10)})}));
    ASSERT_FALSE(out.progress.empty());
    EXPECT_EQ(out.progress.back(), (DiskScanProgress{nativePath("/r"), 6, 4010}));
}

TEST(DiskTreemapScanner, RealDiskSizes) {
    test::TempDir tmp;
    tmp.writeFile("a/big.bin", 70000);
    tmp.writeFile("a/b/mid.bin", 3000);
    tmp.writeFile("top.bin", 5);
    tmp.writeFile("empty.bin", 0);
    tmp.makeDir("nothing");
    DiskTreemapScanner scanner(6);
    auto node = scanner.scan(tmp.path(), [](const DiskScanProgress&) {});
    ASSERT_TRUE(node);
    EXPECT_EQ(node->size, 73005);
    EXPECT_EQ(node->name, DiskTreemapScanner::basenameOrDrive(tmp.path()));
    ASSERT_TRUE(node->children);
    // empty.bin and the folder nothing add no bytes and get no node, leaving a and top.bin.
    ASSERT_EQ(node->children->size(), 2u);
    EXPECT_EQ((*node->children)[0].path, tmp.join("a"));
    EXPECT_EQ((*node->children)[0].size, 73000);
    EXPECT_EQ((*node->children)[1].path, tmp.join("top.bin"));
}

TEST(DiskTreemapScanner, BasenameOrDrive) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/r/sub", "sub"}, {"/r/sub/", "sub"}, {"/", "/"}, {"/r/(其它 2 项)", "(其它 2 项)"}, {"name", "name"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(DiskTreemapScanner::basenameOrDrive(nativePath(path)), nativePath(expected)) << path;
    }
}

}  // namespace
}  // namespace kelvane
