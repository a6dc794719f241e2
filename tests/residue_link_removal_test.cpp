/*
 * Checks that cleaning residue does not reach through a folder link to what it points to. The
 * fixture puts a canary file in the link's target; each test places the link where a leftover
 * folder is expected, runs the cleaner and then looks for both the link and the canary. Items
 * carry the identity the path had when they were made, which is how a later swap is noticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/utils/path_text.h"
#include "platform/files/file_system.h"
#include "data/services/cleaner_service.h"
#include "data/services/residue_cleaner_service.h"
#include "support/dir_link.h"
#include "support/fake_process_runner.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;

// symlink_status looks at the link itself, so a link counts as present even if its target is gone.
// A missing path or an error gives false and does not throw.
bool present(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(toFsPath(path), ec));
}

// Stands in for the scan: the identity is read now, so whatever is put at the path afterwards no
// longer matches it.
ResidueItem folderItem(const std::string& path) {
    ResidueItem item{path, "x", path, 0, ResidueKind::fileDir, ResidueConfidence::high, {"r"}, {{"e"}}};
    item.identity = platform::realFileSystem().inspect(path).identity;
    return item;
}

class ResidueLinkRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
        keep = joinPath(link.canaryDir(), "keep.txt");
        std::ofstream(toFsPath(keep)) << "keep me";
        // Linux only; Wine's trash follows the XDG_DATA_HOME ctest hands it.
        if (kPathSeparator == '/') trashHome.emplace("XDG_DATA_HOME", tmp.join("data-home"));
    }
    // Runs after a skipped SetUp too, and before the members are destroyed, so the link is taken
    // out while tmp still exists.
    void TearDown() override { link.takeBack(); }

    // Declared before trashHome and so destroyed after it: the variable is put back before the
    // folder it names goes.
    test::TempDir tmp;
    test::DirLink link;
    std::optional<test::ScopedEnv> trashHome;
    test::FakeProcessRunner regExe;
    test::LogCapture log;
    std::string keep;
};

// The trash takes the link itself. Wine 8 has no IFileOperation, and its
// SHFileOperationW moves what a link points to, so there the link is refused
// and stays: the target must never go in its place.
TEST_F(ResidueLinkRemoval, ALinkSelectedAsResidueGoesAsALinkAndItsTargetStays) {
    tmp.makeDir("case");
    const std::string leftover = tmp.join("case/Leftover");
    ASSERT_TRUE(link.placeAt(leftover));
    ResidueCleanReport report = ResidueCleanerService::clean({folderItem(leftover)}, regExe);
    if (kPathSeparator == '/') {
        EXPECT_EQ(report.itemsDeleted, 1);
        EXPECT_TRUE(report.failures.empty());
        EXPECT_FALSE(present(leftover));
    } else {
        EXPECT_EQ(report.itemsDeleted, 0);
        ASSERT_EQ(report.failures.size(), 1u);
        EXPECT_EQ(report.failures[0].outcome, RemovalOutcome::couldNotRecycle);
        EXPECT_TRUE(present(leftover));
    }
    EXPECT_TRUE(present(keep));
    EXPECT_TRUE(fs::is_directory(toFsPath(link.canaryDir())));
}

TEST_F(ResidueLinkRemoval, AFolderSwappedForALinkAfterTheScanIsNotMoved) {
    const std::string leftover = tmp.makeDir("case/Leftover");
    tmp.writeFile("case/Leftover/a.dat", 3);
    ResidueItem scanned = folderItem(leftover);
    // The scanned folder lives on under another name and the path text stays the same, so the
    // identity alone can tell that something else stands there.
    fs::rename(toFsPath(leftover), toFsPath(tmp.join("case/Renamed")));
    ASSERT_TRUE(link.placeAt(leftover));
    ResidueCleanReport report = ResidueCleanerService::clean({scanned}, regExe);
    EXPECT_EQ(report.itemsDeleted, 0);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].outcome, RemovalOutcome::replaced);
    EXPECT_TRUE(present(keep));
    // The link that took the folder's place is left alone as well.
    EXPECT_TRUE(present(leftover));
}

}  // namespace
}  // namespace kelvane
