#include "data/policy/junk_root_policy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/utils/path_text.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// A fresh profile with its usual folders, and the environment pointing at it.
class JunkRootPolicyTest : public ::testing::Test {
protected:
    JunkRootPolicyTest()
        : env({{"USERPROFILE", tmp.makeDir("home")},
               {"ProgramFiles", tmp.makeDir("pf")},
               {"ProgramFiles(x86)", std::nullopt},
               {"ProgramW6432", std::nullopt},
               {"SystemRoot", tmp.makeDir("win")},
               {"windir", std::nullopt}}) {
        tmp.makeDir("home/Documents");
        tmp.makeDir("home/Downloads");
        tmp.makeDir("home/AppData/Local/Temp");
    }

    std::optional<std::string> refusal(const std::string& root) {
        return JunkRootPolicy(platform::realFileSystem()).refusal(root);
    }

    test::TempDir tmp;
    test::ScopedEnv env;
    test::LogCapture log;  // the guard warns about what it refuses
};

TEST_F(JunkRootPolicyTest, RefusesRootsThatAreNotTempFolders) {
    const std::string driveRoot = kPathSeparator == '/' ? "/" : "C:\\";
    const struct {
        std::string root;
        const char* why;  // nullptr: walked
    } cases[] = {
        {tmp.join("home/AppData/Local/Temp"), nullptr},
        {tmp.join("home/Downloads"), nullptr},
        {tmp.join("absent"), nullptr},
        {"Temp", "not an absolute path"},
        {"..\\Temp", "not an absolute path"},
        {"C:Temp", "not an absolute path"},
        {driveRoot, "drive root"},
        {tmp.join("home"), "not a junk folder"},
        {tmp.join("home/AppData/.."), "not a junk folder"},
        {tmp.join("pf"), "not a junk folder"},
        {tmp.join("win"), "not a junk folder"},
        {tmp.join("home/Documents"), "protected"},
    };
    for (const auto& c : cases) {
        auto why = refusal(c.root);
        if (!c.why) {
            EXPECT_EQ(why, std::nullopt) << c.root;
            continue;
        }
        ASSERT_TRUE(why) << c.root;
        EXPECT_NE(why->find("refused root " + c.root + ": "), std::string::npos) << *why;
        EXPECT_NE(why->find(c.why), std::string::npos) << *why;
    }
}

}  // namespace
}  // namespace kelvane
