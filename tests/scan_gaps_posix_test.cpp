#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "core/utils/grouped_number.h"
#include "data/paths/app_paths.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// Folders below `base` whose full path ends up longer than the system
// allows, each with one file: made one name at a time, relative to an open
// parent, as no path call could. Root cannot list them by path either.
class TooDeepTree {
public:
    static constexpr int kLevels = PATH_MAX / 200 + 2;

    explicit TooDeepTree(const std::string& base) : _base(base) {
        int dir = ::open(base.c_str(), O_DIRECTORY | O_RDONLY);
        for (int i = 0; i < kLevels && dir >= 0; ++i) {
            writeFile(dir);
            ::mkdirat(dir, kName.c_str(), 0755);
            int next = ::openat(dir, kName.c_str(), O_DIRECTORY | O_RDONLY);
            ::close(dir);
            dir = next;
        }
        if (dir >= 0) {
            writeFile(dir);
            ::close(dir);
        }
    }
    ~TooDeepTree() {
        int dir = ::open(_base.c_str(), O_DIRECTORY | O_RDONLY);
        removeBelow(dir, kLevels + 1);
        ::close(dir);
    }

private:
    static inline const std::string kName = std::string(199, 'd');

    static void writeFile(int dir) {
        int fd = ::openat(dir, "f.bin", O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) return;
        const std::string bytes(4096, 'z');
        (void)!::write(fd, bytes.data(), bytes.size());
        ::close(fd);
    }
    static void removeBelow(int dir, int levels) {
        ::unlinkat(dir, "f.bin", 0);
        if (levels == 0) return;
        int next = ::openat(dir, kName.c_str(), O_DIRECTORY | O_RDONLY);
        if (next < 0) return;
        removeBelow(next, levels - 1);
        ::close(next);
        ::unlinkat(dir, kName.c_str(), AT_REMOVEDIR);
    }

    std::string _base;
};

class ScanGapsPosixTest : public ::testing::Test {
protected:
    void SetUp() override {
        _data.writeText("portable.flag", "");
        AppPaths::resetForTesting(_data.path());
    }
    void TearDown() override { AppPaths::resetForTesting(); }

    struct Run {
        int code = 0;
        nlohmann::json report;
        std::string err;
    };
    static Run run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        std::istringstream in;
        CliRunner cli(out, err, in);
        Run r;
        r.code = cli.tryRunCli(args).value_or(-1);
        r.report = nlohmann::json::parse(out.str(), nullptr, false);
        r.err = err.str();
        return r;
    }

    test::TempDir _data;
};

// What a search could not read is counted and said, in the JSON and on the
// error stream, and the report is partial; what it could read still counts.
TEST_F(ScanGapsPosixTest, APathLongerThanTheSystemAllowsIsReportedUnread) {
    test::TempDir dir;
    TooDeepTree tree(dir.path());
    for (const char* command : {"large", "dups", "diskmap"}) {
        const bool sized = std::string(command) != "diskmap";
        Run r = sized ? run({command, dir.path(), "--min=1K", "--json"}) : run({command, dir.path(), "--json"});
        ASSERT_EQ(r.code, 0) << command << ": " << r.err;
        const std::int64_t unreadable = r.report["unreadable"];
        if (std::string(command) == "diskmap" && unreadable == 0) {
            // The disk map opens each folder relative to its parent, so it
            // may read them all: then every file is in its total.
            EXPECT_EQ(r.report["tree"]["size"], 4096 * (TooDeepTree::kLevels + 1)) << command;
            EXPECT_EQ(r.report["partial"], false);
            continue;
        }
        EXPECT_GE(unreadable, 1) << command;
        EXPECT_EQ(r.report["partial"], true) << command;
        EXPECT_EQ(r.report["interrupted"], false) << command;
        EXPECT_NE(r.err.find("could not be read"), std::string::npos) << command << ": " << r.err;
    }
    Run large = run({"large", dir.path(), "--min=1K", "--json"});
    EXPECT_GE(large.report["total"]["items"], 1);  // the shallow files are still found
}

// /proc holds folders no one may list (which ones depends on the kernel and
// the rights): whatever the count, the words, the JSON and "partial" agree.
TEST_F(ScanGapsPosixTest, ProcSaysAsManyUnreadFoldersAsItCounted) {
    const std::vector<std::string> commands[] = {
        {"large", "/proc", "--min=1T", "--json"},
        {"diskmap", "/proc", "--depth=1", "--json"},
    };
    for (const auto& args : commands) {
        Run r = run(args);
        ASSERT_EQ(r.code, 0) << args[0] << ": " << r.err;
        const std::int64_t unreadable = r.report["unreadable"];
        EXPECT_EQ(r.report["partial"], unreadable > 0) << args[0];
        if (unreadable > 0) {
            const std::string words = groupedNumber(unreadable) + (unreadable == 1 ? " folder " : " folders ");
            EXPECT_NE(r.err.find(words + "could not be read"), std::string::npos) << args[0] << ": " << r.err;
        }
    }
}

}  // namespace
}  // namespace kelvane
