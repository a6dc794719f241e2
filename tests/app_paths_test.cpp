/*
 * Checks how AppPaths settles on the data folder: beside the executable when portable.flag is
 * there, else under APPDATA, the profile or the temporary directory. The choice is kept for the
 * whole process, so a test first prepares files and variables, then calls resetForTesting, and
 * only then asks for dataDir(). The fixture restores the environment and drops the choice again,
 * which keeps the tests independent of their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/paths/app_paths.h"
#include "core/utils/path_text.h"
#include "platform/system/environment.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// Saves and restores the variables AppPaths reads, and forgets its decision.
class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset variable is saved as nullopt, not as "", so that TearDown can unset it again.
        for (const char* name : kVars) saved_.push_back(platform::getEnv(name));
    }
    void TearDown() override {
        // Values are matched to names by position, so both loops must run over kVars in the same
        // order.
        for (size_t i = 0; i < std::size(kVars); ++i) platform::setEnv(kVars[i], saved_[i]);
        // Runs before tmp_ is destroyed, so no later test inherits a path inside a deleted folder.
        AppPaths::resetForTesting();
    }
    // A test that changes another variable has to add it here, or the change leaks into later
    // tests.
    static constexpr const char* kVars[] = {"APPDATA", "USERPROFILE", "HOME", "TMPDIR", "TEMP", "TMP"};
    std::vector<std::optional<std::string>> saved_;
    test::TempDir tmp_;
};

TEST_F(AppPathsTest, PortableFlagBesideExecutableUsesDataFolderAndCreatesIt) {
    // The file is empty: its presence switches the mode, not its content.
    tmp_.writeText("portable.flag", "");
    AppPaths::resetForTesting(tmp_.path());
    // Started after the reset and still in time, because the choice is made and logged inside the
    // first dataDir() call.
    test::LogCapture log;
    EXPECT_EQ(AppPaths::dataDir(), joinPath(tmp_.path(), "data"));
    EXPECT_TRUE(AppPaths::isPortable());
    EXPECT_TRUE(fs::is_directory(toFsPath(joinPath(tmp_.path(), "data"))));
    EXPECT_EQ(AppPaths::settingsFile(), joinPath(joinPath(tmp_.path(), "data"), "settings.json"));
    EXPECT_TRUE(log.contains("portable mode at " + joinPath(tmp_.path(), "data"), "AppPaths"));
}

TEST_F(AppPathsTest, DirectoryNamedLikeTheFlagMeansInstalledMode) {
    tmp_.makeDir("portable.flag");
    platform::setEnv("APPDATA", tmp_.join("roaming"));
    AppPaths::resetForTesting(tmp_.path());
    EXPECT_EQ(AppPaths::dataDir(), joinPath(tmp_.join("roaming"), "Kelvane"));
    EXPECT_FALSE(AppPaths::isPortable());
    // The test made neither "roaming" nor "Kelvane", so both levels come from dataDir().
    EXPECT_TRUE(fs::is_directory(toFsPath(AppPaths::dataDir())));
}

TEST_F(AppPathsTest, EmptyAppDataFallsBackToHiddenFolderInProfile) {
    // Set but empty counts the same as not set.
    platform::setEnv("APPDATA", "");
    platform::setEnv("USERPROFILE", tmp_.join("profile"));
    AppPaths::resetForTesting(std::nullopt);
    EXPECT_EQ(AppPaths::dataDir(), joinPath(tmp_.join("profile"), ".kelvane"));
}

TEST_F(AppPathsTest, NoAppDataProfileOrHomeUsesTemporaryDirectory) {
    platform::setEnv("APPDATA", std::nullopt);
    platform::setEnv("USERPROFILE", std::nullopt);
    platform::setEnv("HOME", std::nullopt);
    // Which of these variables names the temporary directory depends on the platform, so they all
    // get the same value.
    platform::setEnv("TMPDIR", tmp_.path());
    platform::setEnv("TEMP", tmp_.path());
    platform::setEnv("TMP", tmp_.path());
    AppPaths::resetForTesting(std::nullopt);
    EXPECT_EQ(AppPaths::dataDir(), joinPath(tmp_.path(), ".kelvane"));
}

TEST_F(AppPathsTest, DecisionIsMadeOnce) {
    platform::setEnv("APPDATA", tmp_.join("first"));
    AppPaths::resetForTesting(std::nullopt);
    std::string first = AppPaths::dataDir();
    // The first call has already settled the folder, so this has no effect until the next reset.
    platform::setEnv("APPDATA", tmp_.join("second"));
    tmp_.writeText("portable.flag", "");
    EXPECT_EQ(AppPaths::dataDir(), first);
    EXPECT_FALSE(AppPaths::isPortable());
}

TEST_F(AppPathsTest, UncreatableDirectoryIsLoggedAndKept) {
    std::string blocker = tmp_.writeText("file", "x");
    platform::setEnv("APPDATA", blocker);  // a file where a folder should go
    AppPaths::resetForTesting(std::nullopt);
    test::LogCapture log;
    // The caller still gets the chosen path; a failed creation does not move on to the next
    // fallback.
    EXPECT_EQ(AppPaths::dataDir(), joinPath(blocker, "Kelvane"));
    // The expected text stops after the colon, as the system's own error wording follows.
    EXPECT_TRUE(log.contains("failed to create " + joinPath(blocker, "Kelvane") + ": ", "AppPaths"));
}

}  // namespace
}  // namespace kelvane
