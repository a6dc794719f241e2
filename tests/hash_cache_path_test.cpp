// Something other than a hash cache file at the cache's path: the search goes
// on without the cache, says so, and leaves what stands there as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/services/hash_cache.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// A portable data folder of the test's own, so the cache's path is known.
class HashCachePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        _data.writeText("portable.flag", "");
        AppPaths::resetForTesting(_data.path());
        cacheFile = joinPath(AppPaths::dataDir(), HashCache::kFileName);
        tree.writeFile("one.bin", 3000, 'q');
        tree.writeFile("two.bin", 3000, 'q');
    }
    void TearDown() override { AppPaths::resetForTesting(); }

    struct Run {
        int code = 0;
        std::string out, err;
    };
    Run dups() {
        std::ostringstream out, err;
        std::istringstream in;
        CliRunner cli(out, err, in);
        Run r;
        r.code = cli.tryRunCli({"dups", tree.path(), "--min=1K"}).value_or(-1);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    test::TempDir _data;
    test::TempDir tree;
    std::string cacheFile;
};

TEST_F(HashCachePathTest, FolderAtThePathIsLeftAloneAndDupsCompletes) {
    std::filesystem::create_directories(toFsPath(cacheFile));
    const std::string inside = joinPath(cacheFile, "kept.txt");
    std::filesystem::copy_file(toFsPath(tree.join("one.bin")), toFsPath(inside));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        test::LogCapture log;
        const Run r = dups();
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("[warn] hash cache not used: " + cacheFile + " is not a regular file\n"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(log.contains("hash cache not used (not a regular file): " + cacheFile, "HashCache"));
        EXPECT_NE(r.out.find("Total: 1 group, 2 files"), std::string::npos) << r.out;
    }
    EXPECT_TRUE(std::filesystem::is_directory(toFsPath(cacheFile)));
    EXPECT_EQ(std::filesystem::file_size(toFsPath(inside)), 3000u);
    EXPECT_FALSE(std::filesystem::exists(toFsPath(cacheFile + ".bad")));
}

// A folder made at the path after the cache was loaded is not replaced by
// the save either: the save fails and says so.
TEST_F(HashCachePathTest, SaveNeverReplacesAFolderStandingAtThePath) {
    HashCache cache(cacheFile, 1765000000000);
    EXPECT_FALSE(cache.leftAlone());
    cache.remember(platform::FileFacts{FileIdentity{1, 0, 7}, 5, 1}, 3, std::nullopt);
    std::filesystem::create_directories(toFsPath(cacheFile));
    EXPECT_TRUE(cache.save().has_value());
    EXPECT_TRUE(std::filesystem::is_directory(toFsPath(cacheFile)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(toFsPath(AppPaths::dataDir())),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

}  // namespace
}  // namespace kelvane
