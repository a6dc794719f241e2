#include "platform/recycle_bin/recycle_bin_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/utils/path_text.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;
using platform::shellMoveToRecycleBin;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(toFsPath(path), ec);
}

TEST(RecycleBinMove, MovesFilesAndWholeDirectoriesAway) {
    test::TempDir dir;
    // The Linux trash follows XDG_DATA_HOME in-process. Wine's follows the
    // Unix value ctest hands the process (a folder in the build tree), and a
    // Windows path set here would only send it back to the user's own trash.
    std::optional<test::ScopedEnv> trashHome;
    if (kPathSeparator == '/') trashHome.emplace("XDG_DATA_HOME", dir.join("data-home"));
    const std::string paths[] = {
        dir.writeFile("plain.txt", 10),
        dir.writeFile("中文目录\\报告.docx", 10),
        [&] {
            dir.writeFile("folder\\inner\\a.bin", 100);
            return dir.join("folder");
        }(),
        // A root typed with "/" or ending in "." spells every path under it so.
        [&] {
            dir.writeFile("spelt\\odd.txt", 10);
            std::string spelt = dir.join("spelt") + "/./odd.txt";
            std::replace(spelt.begin(), spelt.end(), '\\', '/');
            return spelt;
        }(),
    };
    test::LogCapture log;
    for (const auto& path : paths) {
        EXPECT_TRUE(shellMoveToRecycleBin(path, "LargeFileProvider", false)) << path;
        EXPECT_FALSE(exists(path)) << path;
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST(RecycleBinMove, MissingPathIsRefusedWithTheShellsCode) {
    test::TempDir dir;
    std::string missing = dir.join("missing.txt");
    test::LogCapture log;
    EXPECT_FALSE(shellMoveToRecycleBin(missing, "ResidueCleaner", true));
    auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = entries[0];
    EXPECT_EQ(entry.tag, "ResidueCleaner");
    EXPECT_EQ(entry.severity, logSeverity(LogLevel::warn));
    EXPECT_EQ(entry.message.rfind("SHFileOperation(" + missing + ") rc=", 0), 0u) << entry.message;
    EXPECT_NE(entry.message.find(" aborted="), std::string::npos);

    test::LogCapture plain;
    EXPECT_FALSE(shellMoveToRecycleBin(missing, "DupProvider", false));
    ASSERT_EQ(plain.entries().size(), 1u);
    EXPECT_EQ(plain.entries()[0].message.find(" aborted="), std::string::npos);
}

}  // namespace
}  // namespace kelvane
