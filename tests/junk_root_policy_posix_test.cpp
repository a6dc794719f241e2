#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/policy/junk_root_policy.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;

// Spellings that reach the profile or a protected folder through links: the
// texts look harmless, where they lead does not.
TEST(JunkRootPolicyPosix, JudgesWhereALinkedRootReallyLeads) {
    test::TempDir tmp;
    const std::string home = tmp.makeDir("Users/home");
    tmp.makeDir("Users/home/Documents");
    tmp.makeDir("Users/home/AppData/Temp");
    tmp.makeDir("elsewhere/deep");
    fs::create_directory_symlink(home, tmp.join("to-home"));
    fs::create_directory_symlink(tmp.join("Users/home/AppData/Temp"), tmp.join("to-temp"));
    fs::create_directory_symlink(tmp.join("elsewhere/deep"), tmp.join("Users/home/AppData/Temp/up"));
    test::ScopedEnv env({{"USERPROFILE", home}, {"ProgramFiles", std::nullopt}, {"SystemRoot", std::nullopt}});
    test::LogCapture log;
    JunkRootPolicy policy(platform::realFileSystem());

    EXPECT_EQ(policy.refusal(tmp.join("to-temp")), std::nullopt);
    EXPECT_TRUE(policy.refusal(tmp.join("to-home")));
    // Lexically "Users/home/AppData/Temp"; the kernel resolves "up" first and
    // lands in "elsewhere", which is what gets walked.
    EXPECT_EQ(policy.refusal(tmp.join("Users/home/AppData/Temp/up/..")), std::nullopt);
    fs::create_directory_symlink(home, tmp.join("elsewhere/home-again"));
    EXPECT_TRUE(policy.refusal(tmp.join("Users/home/AppData/Temp/up/../home-again")));
    EXPECT_TRUE(policy.refusal(tmp.join("to-home/Documents")));

    // The profile named through a link is still recognised where it leads,
    // and so is the folder of profiles above it.
    test::ScopedEnv linkedProfile("USERPROFILE", tmp.join("to-home"));
    EXPECT_TRUE(policy.refusal(home));
    EXPECT_TRUE(policy.refusal(tmp.join("Users")));
    EXPECT_TRUE(policy.refusal(tmp.join("to-temp/../../..")));
}

}  // namespace
}  // namespace kelvane
