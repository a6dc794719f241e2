/*
 * Checks how files are read for hashing: times turned into nanoseconds, whole digests, digests of
 * many alike files at once, samples of both ends, and stopping. The tests on real files write them
 * into a temporary folder and put them through the real hasher, where the digest of one file alone
 * is the measure for the digests made together. The test of stopping within a block runs sha1Alike
 * on EndlessFile and NullSha1 instead; their reads are counted in the static members of
 * EndlessFiles, which must be set anew before each case.
 */
#include "platform/hashing/file_hasher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/hashing/sha1_alike.h"

#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(FileHasher, FileTimesBecomeNanosecondsWithoutWrapping) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The nanoseconds count forward from the second, before 1970 too: -1 s and 500000000 ns give
    // -1000000000 + 500000000 = -500000000. The year 1601 would come to about -1.16e19, below the
    // 64-bit minimum of about -9.22e18, and is held at kMin.
    const struct {
        const char* what;
        std::int64_t seconds;
        std::int64_t nanoseconds;
        std::int64_t ns;
    } cases[] = {
        {"1970", 0, 0, 0},
        {"2025-12-06, and a nanosecond", 1765000000, 1, 1765000000000000001},
        {"a second before 1970, and half of one", -1, 500000000, -500000000},
        {"2262-04-11, the last nanosecond that fits", 9223372036, 854775807, kMax},
        {"a nanosecond past it", 9223372036, 854775808, kMax},
        {"2400-01-01, which ext4 can store", 13569465600, 0, kMax},
        {"1601", -11644473600, 0, kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::unixNs(c.seconds, c.nanoseconds), c.ns) << c.what;
}

TEST(FileHasher, Sha1OfWholeFilesAcrossBlockBoundaries) {
    struct Case {
        std::uint64_t size;
        char fill;
        std::string sha1;
    };
    // With blocks of 65536 bytes, 200000 is three full blocks and 3392 bytes more, and 0 is a file
    // whose first read already finds the end.
    const std::vector<Case> cases = {
        {0, 'x', "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {65536, 'y', "6d73b8c081f8e5239f1521a84c73dee30340aaec"},   // exactly one block
        {200000, 'x', "62951f943c41cdd326e5ce2b53a779e7916a820d"},  // a partial last block
    };
    test::TempDir tmp;
    for (const auto& c : cases) {
        std::string path = tmp.writeFile("f" + std::to_string(c.size), c.size, c.fill);
        auto digest = platform::realFileHasher().sha1(path);
        EXPECT_EQ(digest.sha1, c.sha1) << c.size << ": " << digest.error;
    }
    std::string abc = tmp.writeText("中文 abc.txt", "abc");
    EXPECT_EQ(platform::realFileHasher().sha1(abc).sha1, "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(FileHasher, UnreadableFileGivesTheOsMessageAndNoDigest) {
    test::TempDir tmp;
    // The two can fail at different steps: an absent file cannot be opened, while some systems
    // open a folder and refuse the read. Either way a message must come back.
    for (const auto& path : {tmp.join("absent.bin"), tmp.makeDir("a folder")}) {
        auto digest = platform::realFileHasher().sha1(path);
        EXPECT_FALSE(digest.sha1) << path;
        EXPECT_FALSE(digest.error.empty()) << path;
    }
}

// Copies share one running digest; a file that departs from them must end
// with its own content's digest, wherever it departs.
TEST(FileHasher, AlikeFilesGetEachTheirOwnWholeDigest) {
    const std::string x200k = "62951f943c41cdd326e5ce2b53a779e7916a820d";
    test::TempDir tmp;
    std::string base(200000, 'x');
    auto variant = [&](std::size_t at) {
        std::string v = base;
        v[at] = 'y';
        return v;
    };
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i)
        paths.push_back(tmp.writeText("copy" + std::to_string(i), base));  // more than one part
    const std::size_t firstVariant = paths.size();
    for (std::size_t at : {std::size_t{0}, std::size_t{100000}, std::size_t{100000}, base.size() - 1}) {
        paths.push_back(tmp.writeText("v" + std::to_string(paths.size()), variant(at)));
    }
    paths.push_back(tmp.writeText("shorter", base.substr(0, 131072)));  // ends on a block boundary
    paths.push_back(tmp.writeText("empty1", ""));
    paths.push_back(tmp.writeText("empty2", ""));
    paths.push_back(tmp.join("absent"));
    paths.push_back(tmp.makeDir("folder"));
    // An unreadable file early in the list must not shift the results after it. It moves all later
    // paths up by one, so the variants start at firstVariant + 1: that is the change at byte 0, +
    // 2 and + 3 are the equal pair, + 4 the change in the last byte. The fourth path from the end
    // is empty1.
    paths.insert(paths.begin() + 3, tmp.join("absent too"));

    auto digests = platform::realFileHasher().sha1OfAlike(paths);
    ASSERT_EQ(digests.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        auto alone = platform::realFileHasher().sha1(paths[i]);
        EXPECT_EQ(digests[i].sha1, alone.sha1);
        EXPECT_EQ(digests[i].facts, alone.facts);
        // Exactly one of digest and message is set, for each file.
        EXPECT_EQ(digests[i].sha1.has_value(), digests[i].error.empty());
    }
    EXPECT_EQ(digests[0].sha1, x200k);
    EXPECT_EQ(digests[39].sha1, x200k);
    EXPECT_FALSE(digests[3].sha1);
    EXPECT_EQ(digests[firstVariant + 2].sha1, digests[firstVariant + 3].sha1);  // equal variants stay together
    EXPECT_NE(digests[firstVariant + 1].sha1, digests[firstVariant + 2].sha1);
    EXPECT_NE(digests[firstVariant + 4].sha1, x200k);
    EXPECT_EQ(digests[paths.size() - 4].sha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(FileHasher, SampleIsTheFirstAndLastFourKibWithTheFactsOfTheSameFile) {
    const std::size_t edge = platform::FileHasher::kSampleEdge;
    std::string content(3 * edge + 500, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
    test::TempDir tmp;
    struct Case {
        std::size_t size;
        std::string sample;
    };
    // The step from twice the edge to one byte more is where head and tail part: the tail then
    // starts at edge + 1, and the single byte at edge is left out.
    const std::vector<Case> cases = {
        {0, ""},
        {1, content.substr(0, 1)},
        {2 * edge, content.substr(0, 2 * edge)},  // the whole file, once
        {2 * edge + 1, content.substr(0, edge) + content.substr(edge + 1, edge)},
        {content.size(), content.substr(0, edge) + content.substr(content.size() - edge)},
    };
    std::vector<FileIdentity> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string path = tmp.writeText("f" + std::to_string(c.size), content.substr(0, c.size));
        auto sample = platform::realFileHasher().sample(path);
        ASSERT_TRUE(sample.bytes) << sample.error;
        EXPECT_EQ(*sample.bytes, c.sample);
        EXPECT_EQ(sample.facts.size, static_cast<std::int64_t>(c.size));
        EXPECT_TRUE(sample.facts.identity.known());
        EXPECT_EQ(platform::realFileHasher().sha1(path).facts, sample.facts);
        // All files of the loop exist at the same time, so no two of them may share an identity.
        for (const auto& other : seen) EXPECT_FALSE(other == sample.facts.identity);
        seen.push_back(sample.facts.identity);
    }
    auto missing = platform::realFileHasher().sample(tmp.join("absent"));
    EXPECT_FALSE(missing.bytes);
    EXPECT_FALSE(missing.error.empty());
}

// Files that never end, for the side-by-side reader: each read fills a block
// and is counted, and the read that `stopAt` names asks the caller to stop.
struct EndlessFiles {
    // Static because sha1Alike opens the files itself and gives a test no way to pass state in. A
    // stop once requested cannot be taken back, so each case needs a new source.
    static inline std::stop_source source;
    static inline int reads = 0;
    static inline int stopAt = 0;
};

struct EndlessFile {
    static std::optional<EndlessFile> open(const std::string& path, std::string&) { return EndlessFile{path}; }
    std::optional<platform::FileFacts> facts() const { return platform::FileFacts{}; }
    // Fills the whole buffer on every call, so the end of the file never comes and nothing but a
    // stop can finish the digest.
    bool read(unsigned char* buffer, std::size_t size, std::size_t& got, std::string&) {
        // "b" departs from the others at its second block.
        std::memset(buffer, path == "b" && blocks > 0 ? 'b' : 'a', size);
        got = size;
        ++blocks;
        // Counted before comparing, so stopAt 1 means the very first read. The read that asks for
        // the stop still succeeds itself.
        if (++EndlessFiles::reads == EndlessFiles::stopAt) EndlessFiles::source.request_stop();
        return true;
    }
    std::string path;
    int blocks = 0;
};

// Does no digesting and never fails, which leaves the stop as the one reason for a missing digest.
struct NullSha1 {
    static std::optional<NullSha1> start(std::string&) { return NullSha1{}; }
    std::optional<NullSha1> copy(std::string&) const { return NullSha1{}; }
    bool update(const unsigned char*, std::size_t, std::string&) { return true; }
    std::optional<std::string> finish(std::string&) { return std::string(40, '0'); }
};

// A stop requested while a block is read is honoured before the next block
// of any file: the digest of a file of gigabytes ends within one buffer, and
// comes back stopped, not failed.
TEST(FileHasher, StopEndsTheReadsWithinOneBlock) {
    const struct {
        std::vector<std::string> paths;
        int stopAt;
    } cases[] = {
        {{"a"}, 1}, {{"a"}, 5}, {{"a", "b", "c"}, 1}, {{"a", "b", "c"}, 5},  // after "b" has gone its own way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.paths.size()) + " files, stop at read " + std::to_string(c.stopAt));
        EndlessFiles::source = std::stop_source();
        EndlessFiles::reads = 0;
        EndlessFiles::stopAt = c.stopAt;
        const auto digests = platform::sha1Alike<EndlessFile, NullSha1>(c.paths, EndlessFiles::source.get_token());
        EXPECT_EQ(EndlessFiles::reads, c.stopAt);
        ASSERT_EQ(digests.size(), c.paths.size());
        for (const auto& digest : digests) {
            EXPECT_TRUE(digest.stopped);
            EXPECT_FALSE(digest.sha1);
            EXPECT_EQ(digest.error, "");
        }
    }
}

// The real hasher hands the request on: asked to stop, it reads nothing.
TEST(FileHasher, RealHasherAskedToStopReadsNothing) {
    test::TempDir tmp;
    const std::string file = tmp.writeFile("f", 200000, 'x');
    std::stop_source source;
    source.request_stop();
    const auto alone = platform::realFileHasher().sha1(file, source.get_token());
    EXPECT_TRUE(alone.stopped);
    EXPECT_FALSE(alone.sha1);
    EXPECT_EQ(alone.error, "");
    const auto together = platform::realFileHasher().sha1OfAlike({file, file}, source.get_token());
    ASSERT_EQ(together.size(), 2u);
    for (const auto& digest : together) EXPECT_TRUE(digest.stopped && !digest.sha1);
    // Without a token the same file is read to its end: the stop belongs to the token and leaves
    // nothing behind in the hasher.
    EXPECT_FALSE(platform::realFileHasher().sha1(file).stopped);
}

}  // namespace
}  // namespace kelvane
