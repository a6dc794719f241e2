#include "data/platform/file_hasher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(FileHasher, Sha1OfWholeFilesAcrossBlockBoundaries) {
    struct Case {
        std::uint64_t size;
        char fill;
        std::string sha1;
    };
    const std::vector<Case> cases = {
        {0, 'x', "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {65536, 'y', "6d73b8c081f8e5239f1521a84c73dee30340aaec"},    // exactly one block
        {200000, 'x', "62951f943c41cdd326e5ce2b53a779e7916a820d"},   // a partial last block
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
    for (const auto& path : {tmp.join("absent.bin"), tmp.makeDir("a folder")}) {
        auto digest = platform::realFileHasher().sha1(path);
        EXPECT_FALSE(digest.sha1) << path;
        EXPECT_FALSE(digest.error.empty()) << path;
    }
}

}  // namespace
}  // namespace kelvane
