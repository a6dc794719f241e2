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

TEST(FileHasher, SampleIsTheFirstAndLastFourKibWithTheFactsOfTheSameFile) {
    const std::size_t edge = platform::FileHasher::kSampleEdge;
    std::string content(3 * edge + 500, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
    test::TempDir tmp;
    struct Case {
        std::size_t size;
        std::string sample;
    };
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
        for (const auto& other : seen) EXPECT_FALSE(other == sample.facts.identity);
        seen.push_back(sample.facts.identity);
    }
    auto missing = platform::realFileHasher().sample(tmp.join("absent"));
    EXPECT_FALSE(missing.bytes);
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace kelvane
