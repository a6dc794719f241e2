/*
 * Checks how DuplicateFileScanner::scan turns folders into groups of equal files. The scanner
 * walks the roots, picks out files that are large enough and share a size with another, then
 * hashes those and reports groups and progress through two callbacks. Staged supplies a fake tree
 * and a fake hasher that work from the same paths, and scanAll runs one scan and gathers the
 * results in an Outcome. Cases run with several threads expect the same results as with one; the
 * cancelling cases call the scanner themselves, as they need a stop token.
 */
#include "data/scanners/duplicate_file_scanner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "support/fake_file_hasher.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

using test::nativePath;
using Paths = std::vector<std::string>;

struct Outcome {
    std::vector<DuplicateGroup> groups;
    std::vector<DuplicateScanProgress> progress;
    std::optional<std::string> error;

    // Keeps just the paths, in the order the groups arrived, so one comparison covers which files
    // belong together, their order and the order of the groups.
    std::vector<Paths> paths() const {
        std::vector<Paths> out;
        for (const auto& g : groups) out.push_back(g.paths);
        return out;
    }
};

Outcome scanAll(const std::vector<std::string>& roots, std::int64_t minBytes, platform::FileSystem& fs,
                platform::FileHasher& hasher, unsigned threads = 1,
                std::int64_t maxFiles = DuplicateFileScanner::kDefaultMaxFiles) {
    Outcome run;
    DuplicateFileScanner scanner(minBytes, maxFiles, fs, hasher, threads);
    run.error = scanner.scan(
        roots, [&](const DuplicateScanProgress& p) { run.progress.push_back(p); },
        [&](const DuplicateGroup& g) { run.groups.push_back(g); });
    return run;
}

// A fake tree: each file with a size and a content tag.
struct Staged {
    test::FakeFileSystem fs;
    test::FakeFileHasher hasher;
    // The size goes to the file system and the content tag to the hasher under the same native
    // path. The two are independent: files can share a tag and differ in size.
    void file(const std::string& path, std::int64_t size, const std::string& content) {
        fs.addFile(nativePath(path), size);
        hasher.setContent(nativePath(path), content);
    }
};

TEST(DuplicateFileScanner, ThreeEqualFilesOfFiveMegabytesFormOneGroup) {
    test::TempDir tmp;
    const std::uint64_t mb = 1 << 20;
    std::string a = tmp.writeFile("a.bin", 5 * mb, 'a');
    std::string b = tmp.writeFile("sub/b.bin", 5 * mb, 'a');
    tmp.writeFile("sub/other.bin", 5 * mb, 'z');
    std::string c = tmp.writeFile("sub/deeper/c.bin", 5 * mb, 'a');
    tmp.writeFile("small1.bin", 1000, 'a');  // equal content, below minBytes
    tmp.writeFile("small2.bin", 1000, 'a');

    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        auto run = scanAll({tmp.path()}, mb, platform::realFileSystem(), platform::realFileHasher(), threads);
        ASSERT_EQ(run.groups.size(), 1u);
        const auto& g = run.groups[0];
        EXPECT_EQ(g.hash, "61b8d6600ac94d912874f569a9341120f680c9f8");
        EXPECT_EQ(g.size, std::int64_t(5 * mb));
        EXPECT_EQ(g.reclaimableBytes(), std::int64_t(10 * mb));
        // Walk order within the group; the listing order of one folder is
        // the OS's, so compare as a set with the walk's own order checked
        // on the fake.
        EXPECT_EQ(std::set<std::string>(g.paths.begin(), g.paths.end()), (std::set<std::string>{a, b, c}));
        // Each copy carries the file it named during the walk, in step with
        // `paths`: the move checks each against what is there by then.
        ASSERT_EQ(g.identities.size(), g.paths.size());
        for (std::size_t i = 0; i < g.paths.size(); ++i) {
            EXPECT_TRUE(g.identities[i].known()) << g.paths[i];
            EXPECT_EQ(g.identities[i], platform::realFileSystem().inspect(g.paths[i]).identity) << g.paths[i];
        }
        ASSERT_FALSE(run.progress.empty());
        // Six files were indexed, four share a size and were hashed, one group was found.
        // other.bin has the same size as the three copies, so its 5 MB count too: 4 × 5 = 20 MB
        // hashed.
        EXPECT_EQ(run.progress.back(), (DuplicateScanProgress{6, 4, 1, std::int64_t(20 * mb)}));
    }
}

TEST(DuplicateFileScanner, GroupsInFirstMetSizeThenDigestOrderWithPathsInWalkOrder) {
    Staged s;
    s.file("/r/a1", 300, "A");
    s.file("/r/b1", 100, "B");
    s.file("/r/sub/c1", 300, "C");
    s.file("/r/sub/b2", 100, "B");
    s.file("/r/sub/c2", 300, "C");
    s.file("/r/a2", 300, "A");
    s.file("/r/unique", 300, "U");
    s.file("/r/alone", 77, "A");
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        // Size 300 is met first, with a1, and size 100 second, with b1. Within 300, digest A is
        // met before C, so the groups come as A, C, B, though b1 is met before c1; U has no
        // partner.
        auto run = scanAll({nativePath("/r")}, 1, s.fs, s.hasher, threads);
        // The fake lists in insertion order with folders where first added.
        EXPECT_EQ(run.paths(), (std::vector<Paths>{
                                   {nativePath("/r/a1"), nativePath("/r/a2")},
                                   {nativePath("/r/sub/c1"), nativePath("/r/sub/c2")},
                                   {nativePath("/r/b1"), nativePath("/r/sub/b2")},
                               }));
        EXPECT_EQ(run.groups[0].hash, "4100000000000000000000000000000000000000");
        EXPECT_EQ(run.groups[0].size, 300);
    }
}

TEST(DuplicateFileScanner, ProgressAtEvery200IndexedFilesAfterTheWalkAfterEachDigestAndAtTheEnd) {
    Staged s;
    // 400 files: the 200th is too small (no report), the 400th is indexed.
    for (int i = 1; i <= 400; ++i) {
        // f1, f2 and twin share 10 bytes. The others get 1003 to 1400 bytes, each size once, so
        // they have no partner to be hashed against; f200, at 5 bytes, is below the minimum of 10.
        std::int64_t size = i == 200 ? 5 : 1000 + i;
        s.file("/r/f" + std::to_string(i), i == 1 || i == 2 ? 10 : size, "x" + std::to_string(i));
    }
    s.fs.addFile(nativePath("/r/twin"), 10);  // content = its path: equal to no other
    s.hasher.fail(nativePath("/r/f2"), "locked");
    for (unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        test::LogCapture log;
        auto run = scanAll({nativePath("/r")}, 10, s.fs, s.hasher, threads);
        EXPECT_TRUE(run.groups.empty());
        EXPECT_EQ(run.progress, (std::vector<DuplicateScanProgress>{
                                    {400, 2, 0, 0},   // 400th file
                                    {401, 3, 0, 0},   // walk over
                                    {401, 3, 0, 10},  // f1; f2 failed: no record
                                    {401, 3, 0, 20},  // twin
                                    {401, 3, 0, 20},  // the end
                                }));
        EXPECT_TRUE(log.contains("hash failed " + nativePath("/r/f2") + ": locked", "DupScanner"));
    }
}

// A file met again under another root is the same file, not a copy: listing
// both names would offer the only copy for removal.
TEST(DuplicateFileScanner, OverlappingRootsMeetEachFileOnce) {
    Staged s;
    s.file("/r/sub/only.bin", 50, "O");
    s.file("/r/copy1.bin", 60, "C");
    s.file("/r/sub/copy2.bin", 60, "C");
    auto run = scanAll({nativePath("/r"), nativePath("/r/sub")}, 1, s.fs, s.hasher);
    // sub is the first thing staged in /r, so the walk goes through it before it meets copy1.bin,
    // and copy2.bin leads the group. The second root finds nothing new.
    EXPECT_EQ(run.paths(), (std::vector<Paths>{{nativePath("/r/sub/copy2.bin"), nativePath("/r/copy1.bin")}}));
    EXPECT_EQ(run.groups[0].reclaimableBytes(), 60);
}

TEST(DuplicateFileScanner, MinBytesBoundaryAndEmptyFiles) {
    struct Case {
        std::int64_t size;
        std::int64_t minBytes;
        bool grouped;
    };
    // The limit is inclusive. Empty files are equal to each other and form a group, but only when
    // minBytes is 0 or less.
    const std::vector<Case> cases = {
        {1000, 1000, true}, {999, 1000, false}, {0, 0, true}, {0, -1, true}, {0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " min " + std::to_string(c.minBytes));
        Staged s;
        s.file("/r/a", c.size, "same");
        s.file("/r/b", c.size, "same");
        auto run = scanAll({nativePath("/r")}, c.minBytes, s.fs, s.hasher);
        EXPECT_EQ(run.groups.size(), c.grouped ? 1u : 0u);
        EXPECT_EQ(run.progress.back().indexed, 2);
    }
}

TEST(DuplicateFileScanner, UnreadableCandidateIsLeftOut) {
    Staged s;
    s.file("/r/pair1", 10, "P");
    s.file("/r/pair2", 10, "P");
    s.file("/r/three1", 20, "T");
    s.file("/r/three2", 20, "T");
    s.file("/r/three3", 20, "T");
    s.hasher.fail(nativePath("/r/pair2"), "The process cannot access the file");
    s.hasher.fail(nativePath("/r/three2"), "The process cannot access the file");
    auto run = scanAll({nativePath("/r")}, 1, s.fs, s.hasher, 2);
    // pair1 is left with no partner and forms no group; three1 and three3 are still two and do.
    // The files that failed add nothing to the hashed bytes: 10 + 20 + 20 = 50, with no share for
    // pair2 or three2.
    EXPECT_EQ(run.paths(), (std::vector<Paths>{{nativePath("/r/three1"), nativePath("/r/three3")}}));
    EXPECT_EQ(run.progress.back(), (DuplicateScanProgress{5, 5, 1, 10 + 20 + 20}));
}

TEST(DuplicateFileScanner, TruncatesAtMaxFilesOverAllRoots) {
    test::LogCapture log;
    Staged s;
    s.file("/r1/first", 10, "F");
    // Together with first these make exactly 100000 files. At 1 byte they are below the minimum of
    // 10, so they fill the index without becoming candidates.
    for (int i = 2; i <= 100000; ++i) s.fs.addFile(nativePath("/r1/f") + std::to_string(i), 1);
    s.file("/r1/the100001st", 10, "F");
    s.file("/r2/later", 10, "F");
    s.file("/r3/later", 10, "F");
    auto run = scanAll({nativePath("/r1"), nativePath("/r2"), nativePath("/r3")}, 10, s.fs, s.hasher);
    // first has three twins by size and content, but they lie past the limit, so it stays alone.
    EXPECT_TRUE(run.groups.empty());
    // The file that crosses the limit still counts, in every root.
    EXPECT_EQ(run.progress.back(), (DuplicateScanProgress{100003, 0, 0, 0}));
    int warnings = 0;
    for (const auto& e : log.entries()) {
        if (e.message == "truncated indexing at 100000 files" && e.tag == "DupScanner") ++warnings;
    }
    // The count runs on over the roots: /r1 crosses the limit with its last file, and /r2 and /r3
    // each start at or past it, count one file and log their own warning. That gives 100000 + 1 +
    // 1 + 1 = 100003 indexed files.
    EXPECT_EQ(warnings, 3);
}

TEST(DuplicateFileScanner, RootsThatAreMissingUnlistableOrUntestable) {
    Staged s;
    s.file("/r/a", 10, "A");
    s.file("/r/locked/x", 10, "A");
    s.fs.failListing(nativePath("/r/locked"), "Access is denied");
    s.fs.addLink(nativePath("/r/link"));
    s.file("/r/link/b", 10, "A");  // what the link points at
    s.fs.failListing(nativePath("/denied"), "Access is denied");
    s.file("/q/a", 10, "A");
    {
        test::LogCapture log;
        auto run = scanAll({nativePath("/absent"), nativePath("/denied"), nativePath("/r"), nativePath("/q")}, 1, s.fs,
                           s.hasher);
        // A root that is missing or can't be listed costs that root alone: the scan goes on and a
        // group can still span /r and /q. /r/locked/x and /r/link/b have the same size and content
        // but are not reached.
        EXPECT_FALSE(run.error);
        EXPECT_EQ(run.paths(), (std::vector<Paths>{{nativePath("/r/a"), nativePath("/q/a")}}));
        EXPECT_TRUE(log.contains("walk " + nativePath("/denied") + ": Access is denied", "DupScanner"));
        EXPECT_TRUE(log.contains(
            "list err in " + nativePath("/r") + ": " + nativePath("/r/locked") + ": Access is denied", "DupScanner"));
    }
    {
        s.fs.failProbe(nativePath("/bad"), "The filename is invalid");
        // A root that can't even be tested is different: its error ends the scan with no groups,
        // though /r comes before it and /r/a and /q/a would match.
        auto run = scanAll({nativePath("/r"), nativePath("/bad"), nativePath("/q")}, 1, s.fs, s.hasher);
        EXPECT_EQ(run.error, "The filename is invalid");
        EXPECT_TRUE(run.groups.empty());
    }
}

TEST(DuplicateFileScanner, CancellingStopsGroupsProgressAndHashing) {
    Staged s;
    for (int i = 0; i < 3; ++i) {
        s.file("/r/a" + std::to_string(i), 10, "A");
        s.file("/r/b" + std::to_string(i), 20, "B");
    }
    for (unsigned threads : {1u, 2u}) {
        for (bool inWalk : {true, false}) {
            SCOPED_TRACE(std::to_string(threads) + (inWalk ? " at the end of the walk" : " at the first group"));
            test::FakeFileHasher hasher;
            for (int i = 0; i < 3; ++i) {
                hasher.setContent(nativePath("/r/a") + std::to_string(i), "A");
                hasher.setContent(nativePath("/r/b") + std::to_string(i), "B");
            }
            std::stop_source source;
            Outcome run;
            DuplicateFileScanner scanner(1, DuplicateFileScanner::kDefaultMaxFiles, s.fs, hasher, threads);
            scanner.scan(
                {nativePath("/r"), nativePath("/r")},
                [&](const DuplicateScanProgress& p) {
                    run.progress.push_back(p);
                    // Six files are too few for a report during the walk, so the first one comes
                    // at its end; stopping there must prevent any hashing.
                    if (inWalk) source.request_stop();
                },
                [&](const DuplicateGroup& g) {
                    run.groups.push_back(g);
                    source.request_stop();
                },
                source.get_token());
            if (inWalk) {
                EXPECT_EQ(run.progress.size(), 1u);  // the end of the walk
                EXPECT_TRUE(run.groups.empty());
                EXPECT_TRUE(hasher.hashed().empty());
            } else {
                // a0 is met first, so the three A files form the first group after 3 × 10 = 30
                // bytes. Going on to the B files would raise that to 90.
                EXPECT_EQ(run.groups.size(), 1u);
                EXPECT_EQ(run.progress.back().hashedBytes, 30);  // nothing after the group
            }
        }
    }
}

// The scanner's stop reaches the whole-file read in hand, and a digest cut
// short by it is neither a group nor a failure.
TEST(DuplicateFileScanner, StopReachesTheWholeFileReadInHand) {
    class StopInTheRead final : public platform::FileHasher {
    public:
        explicit StopInTheRead(platform::FileHasher& samples) : _samples(samples) {}
        platform::FileDigest sha1(const std::string&, std::stop_token stop) override {
            // Someone presses stop while the file is being read.
            source.request_stop();
            // Read after the request, so it is true only if the token the scanner passed down is
            // tied to this source.
            sawStop = stop.stop_requested();
            platform::FileDigest digest;
            digest.stopped = true;
            return digest;
        }
        platform::FileSample sample(const std::string& path, const platform::KnownFacts& known) override {
            return _samples.sample(path, known);
        }
        std::stop_source source;
        // Atomic because sha1 may run on one of the scanner's threads, while the test reads the
        // flag from its own.
        std::atomic<bool> sawStop{false};

    private:
        platform::FileHasher& _samples;
    };
    Staged s;
    s.file("/r/a", 10, "A");
    s.file("/r/b", 10, "A");
    for (unsigned threads : {1u, 2u}) {
        SCOPED_TRACE(threads);
        // Built anew per round: a stop_source that has been asked to stop stays that way.
        StopInTheRead hasher(s.hasher);
        test::LogCapture log;
        Outcome run;
        DuplicateFileScanner(1, DuplicateFileScanner::kDefaultMaxFiles, s.fs, hasher, threads)
            .scan(
                {nativePath("/r")}, [&](const DuplicateScanProgress& p) { run.progress.push_back(p); },
                [&](const DuplicateGroup& g) { run.groups.push_back(g); }, hasher.source.get_token());
        EXPECT_TRUE(hasher.sawStop);
        EXPECT_TRUE(run.groups.empty());
        EXPECT_FALSE(log.contains("hash failed"));
    }
}

}  // namespace
}  // namespace kelvane
