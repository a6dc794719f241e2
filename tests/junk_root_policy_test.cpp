/*
 * Checks which folders the junk scan may take as a root and what it says about those it refuses.
 * The fixture lays out a made-up profile, program folder and system folder in a temporary folder
 * and points the environment at them, so the verdicts do not depend on the machine's own folders.
 * One test goes through a table of plain paths; the other reaches its folders through a link. Both
 * compare parts of the English message.
 */
#include "core/i18n/app_localizations.h"
#include "data/policy/junk_root_policy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/utils/path_text.h"
#include "support/dir_link.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// A fresh profile with its usual folders in a folder of profiles, the
// system's folders elsewhere, and the environment pointing at them.
class JunkRootPolicyTest : public ::testing::Test {
protected:
    // The variables paired with nullopt are listed so that values from the machine running the
    // test play no part in the verdicts.
    JunkRootPolicyTest()
        : env({{"USERPROFILE", tmp.makeDir("Users/me")},
               {"ProgramFiles", tmp.makeDir("apps/pf")},
               {"ProgramFiles(x86)", std::nullopt},
               {"ProgramW6432", std::nullopt},
               {"SystemRoot", tmp.makeDir("os/win")},
               {"windir", std::nullopt}}) {
        tmp.makeDir("Users/me/Documents");
        tmp.makeDir("Users/me/Downloads");
        tmp.makeDir("Users/me/AppData/Local/Temp");
        tmp.makeDir("Users/other");
    }

    // In English words, as the console prints it.
    std::optional<std::string> refusal(const std::string& root) {
        // The policy answers with a message, or with nothing when the root may be walked. A fresh
        // policy is built for each call, so a test can change the environment between two calls.
        auto why = JunkRootPolicy(platform::realFileSystem()).refusal(root);
        if (!why) return std::nullopt;
        return AppLocalizations("en").t(*why);
    }

    // Must stay declared before env: members are initialised in this order, and the values for env
    // come from folders that tmp makes.
    test::TempDir tmp;
    test::ScopedEnv env;
    test::LogCapture log;  // the guard warns about what it refuses
};

TEST_F(JunkRootPolicyTest, RefusesRootsThatAreNotTempFolders) {
    const std::string driveRoot = kPathSeparator == '/' ? "/" : "C:\\";
    // Copies of a system drive inside a folder, and folders that only look
    // a little like one.
    tmp.makeDir("copy-w/Windows/System32");
    tmp.makeDir("copy-c/WINDOWS/system32");
    tmp.writeFile("copy-p/Program Files/App/app.exe", 5);
    tmp.makeDir("copy-x/program files (x86)");
    tmp.makeDir("copy-u/Users/Ann/Downloads");
    // None of these makes a system drive: this Windows has no System32, the next folder only
    // begins like Program Files, and Users is a file.
    tmp.makeDir("look-alike/Windows/Fonts");
    tmp.makeDir("look-alike/Program Files Backup");
    tmp.writeFile("look-alike/Users", 3);
    // The profile is refused, and so are the folder above it and its neighbour "other", while Temp
    // and Downloads inside it are walked and Documents is protected. "AppData/.." is judged as the
    // profile it leads to. A folder that does not exist is no reason to refuse. "C:Temp" has a
    // drive but no root, so it depends on the drive's current folder and is not absolute.
    const struct {
        std::string root;
        std::string why;  // empty: walked
    } cases[] = {
        {tmp.join("Users/me/AppData/Local/Temp"), ""},
        {tmp.join("Users/me/Downloads"), ""},
        {tmp.join("absent"), ""},
        {tmp.join("look-alike"), ""},
        {"Temp", "not an absolute path"},
        {"..\\Temp", "not an absolute path"},
        {"C:Temp", "not an absolute path"},
        {driveRoot, "drive root"},
        {tmp.join("Users/me"), "not a junk folder"},
        {tmp.join("Users/me/AppData/.."), "not a junk folder"},
        {tmp.join("Users"), "not a junk folder"},
        {tmp.join("Users/other"), "not a junk folder"},
        {tmp.join("apps/pf"), "not a junk folder"},
        {tmp.join("os/win"), "not a junk folder"},
        {tmp.join("Users/me/Documents"), "protected"},
        {tmp.path(), "which holds " + tmp.join("Users/me")},
        {tmp.join("apps"), "which holds " + tmp.join("apps/pf")},
        {tmp.join("os"), "which holds " + tmp.join("os/win")},
        {tmp.join("copy-w"), "which holds " + tmp.join("copy-w/Windows")},
        {tmp.join("copy-c"), "which holds " + tmp.join("copy-c/WINDOWS")},
        {tmp.join("copy-p"), "which holds " + tmp.join("copy-p/Program Files")},
        {tmp.join("copy-x"), "which holds " + tmp.join("copy-x/program files (x86)")},
        {tmp.join("copy-u"), "which holds " + tmp.join("copy-u/Users")},
    };
    for (const auto& c : cases) {
        auto why = refusal(c.root);
        if (c.why.empty()) {
            EXPECT_EQ(why, std::nullopt) << c.root;
            continue;
        }
        ASSERT_TRUE(why) << c.root;
        // The message repeats the root as it was asked for: for "AppData/.." it shows that
        // spelling and not the resolved profile.
        EXPECT_NE(why->find("Skipped " + c.root + ": "), std::string::npos) << *why;
        EXPECT_NE(why->find(c.why), std::string::npos) << *why << "\nexpected: " << c.why;
    }
}

// A link whose name says nothing: where it leads holds a copy of a system
// drive, or is the folder of profiles.
TEST_F(JunkRootPolicyTest, JudgesWhatALinkedRootHolds) {
    test::DirLink link;
    // Where no link can be made the test is skipped, as a plain folder would prove nothing here.
    if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
    namespace fs = std::filesystem;
    const std::string canary = link.canaryDir();
    const std::string windows = joinPath(canary, "Windows");
    // Only the parent is made; the link itself takes the place of "sub".
    tmp.makeDir("case");
    const std::string root = tmp.join("case/sub");

    std::error_code ec;
    // System32 is needed, since a Windows folder without it does not count as a copy of a system
    // drive.
    fs::create_directories(toFsPath(joinPath(windows, "System32")), ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_TRUE(link.placeAt(root));
    auto holdsWindows = refusal(root);
    // The link and the folder behind it are removed before the verdict is checked: a failed ASSERT
    // leaves the test at once and would skip the cleaning up.
    link.takeBack();
    fs::remove_all(toFsPath(windows), ec);
    ASSERT_TRUE(holdsWindows);
    EXPECT_NE(holdsWindows->find(", which holds "), std::string::npos) << *holdsWindows;
    EXPECT_NE(holdsWindows->find("Windows"), std::string::npos) << *holdsWindows;

    const std::string profile = joinPath(canary, "me");
    fs::create_directories(toFsPath(profile), ec);
    // The profile is named by its real place while the root is asked for through the link, so the
    // two texts share no beginning and only resolving the link can bring them together.
    test::ScopedEnv profileInCanary("USERPROFILE", profile);
    ASSERT_TRUE(link.placeAt(root));
    auto profilesFolder = refusal(root);
    // This is the profile itself, reached through the link.
    auto profileBelow = refusal(joinPath(root, "me"));
    link.takeBack();
    fs::remove_all(toFsPath(profile), ec);
    ASSERT_TRUE(profilesFolder);
    EXPECT_NE(profilesFolder->find("which is not a junk folder"), std::string::npos) << *profilesFolder;
    EXPECT_TRUE(profileBelow);
}

}  // namespace
}  // namespace kelvane
