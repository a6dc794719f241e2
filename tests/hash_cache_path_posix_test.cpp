#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <sstream>
#include <string>

#include "cli/cli_runner.h"
#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/services/hash_cache.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// A pipe at the cache's path is never opened to wait for a writer: the
// search goes on without the cache and the pipe stays as it was.
TEST(HashCachePath, PipeAtThePathIsNeverWaitedOnAndDupsCompletes) {
    test::TempDir data, tree;
    data.writeText("portable.flag", "");
    AppPaths::resetForTesting(data.path());
    tree.writeFile("one.bin", 3000, 'q');
    tree.writeFile("two.bin", 3000, 'q');
    const std::string fifo = joinPath(AppPaths::dataDir(), HashCache::kFileName);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    test::LogCapture log;
    std::ostringstream out, err;
    auto done = std::async(std::launch::async, [&] {
        std::istringstream in;
        return CliRunner(out, err, in).tryRunCli({"dups", tree.path(), "--min=1K"}).value_or(-1);
    });
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "dups waited on the pipe";
        // A writer that comes and goes lets a reader blocked in open go on.
        ::close(::open(fifo.c_str(), O_WRONLY));
    }
    EXPECT_EQ(done.get(), 0) << err.str();
    EXPECT_NE(err.str().find("[warn] hash cache not used: " + fifo + " is not a regular file\n"), std::string::npos)
        << err.str();
    EXPECT_TRUE(log.contains("hash cache not used (not a regular file): " + fifo, "HashCache"));
    EXPECT_NE(out.str().find("Total: 1 group, 2 files"), std::string::npos) << out.str();
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    AppPaths::resetForTesting();
}

}  // namespace
}  // namespace kelvane
