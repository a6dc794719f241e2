// The Linux build's user folders: the home folder stands in for the profile,
// and the XDG user directories say where the folders really are.
#include <gtest/gtest.h>

#include "data/policy/safety_guard.h"
#include "platform/system/known_folders.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// The config folder does not exist, so no user-dirs.dirs can be read and the refusals below rest
// on HOME alone.
TEST(SafetyGuardPosix, HomeIsTheProfileWhenUserProfileIsUnset) {
    test::ScopedEnv env{{"USERPROFILE", std::nullopt}, {"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/nonexistent"}};
    EXPECT_FALSE(SafetyGuard::isSafeToDelete("/home/ann/Documents/a.txt"));
    EXPECT_FALSE(SafetyGuard::isSafeToDelete("/home/ann/Desktop"));
    EXPECT_TRUE(SafetyGuard::isSafeToDelete("/home/ann/.cache/thumbnails/x.png"));
    EXPECT_TRUE(SafetyGuard::isSafeToDelete("/home/ann/Downloads/a.zip"));
}

TEST(SafetyGuardPosix, XdgUserFoldersMovedAnywhereAreProtected) {
    test::TempDir config;
    // HOME is written as a literal $HOME here, and the reader must expand it: $HOME/Schreibtisch
    // becomes /home/ann/Schreibtisch. An absolute entry such as /srv/sync/Docs is taken as it
    // stands.
    config.writeText("user-dirs.dirs",
                     "# written by xdg-user-dirs-update\n"
                     "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                     "XDG_DOCUMENTS_DIR=\"/srv/sync/Docs\"\n"
                     "XDG_MUSIC_DIR=\"$HOME/\"\n"  // disabled: must not protect all of HOME
                     "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    test::ScopedEnv env{{"USERPROFILE", std::nullopt}, {"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", config.path()}};

    auto folders = platform::userKnownFolders();
    // Four entries give two folders: Music is disabled and Downloads is not a guarded folder. The
    // assert stops the test before folders[1] could be read out of range.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].name, "Desktop");
    EXPECT_EQ(folders[0].path, "/home/ann/Schreibtisch");
    EXPECT_EQ(folders[1].name, "Documents");
    EXPECT_EQ(folders[1].path, "/srv/sync/Docs");

    struct Case {
        const char* path;
        bool safe;
    };
    // DOCS is refused although Linux names are case-sensitive, because the guard ignores case.
    // Docs2 passes because a match must end at a whole path component, not in the middle of a
    // name.
    const Case cases[] = {
        {"/srv/sync/Docs/report.odt", false}, {"/srv/sync/DOCS", false},
        {"/srv/sync/Docs2/x", true},          {"/home/ann/Schreibtisch/notiz.txt", false},
        {"/home/ann/Documents/a.txt", false},  // the profile-relative one still counts
        {"/home/ann/.cache/x", true},         {"/home/ann/Downloads/a.zip", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafetyGuard::isSafeToDelete(c.path), c.safe) << c.path;
    }
}

}  // namespace
}  // namespace kelvane
