// The stand-in's trust in a policy file: owned by root or the user running,
// and writable by neither its group nor others.
#include "platform/files/policy_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(PolicyFile, TrustedOnlyWhenNoOneElseMayWriteIt) {
    test::TempDir dir;
    const std::string path = dir.writeText("policy.json", "{}");
    const std::pair<mode_t, const char*> cases[] = {
        {0600, nullptr},
        {0644, nullptr},
        {0664, "writable by its group or by others"},
        {0646, "writable by its group or by others"},
    };
    for (const auto& [mode, why] : cases) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const auto verdict = platform::whyNotAdminOnly(path);
        if (why) {
            EXPECT_EQ(verdict, why) << std::oct << mode;
        } else {
            EXPECT_FALSE(verdict) << std::oct << mode << ": " << *verdict;
        }
    }
    EXPECT_TRUE(platform::whyNotAdminOnly(dir.join("missing.json"))->starts_with("cannot be examined"));

    test::ScopedEnv env("KELVANE_POLICY_FILE", path);
    EXPECT_EQ(platform::machinePolicyFile(), path);
    test::ScopedEnv none("KELVANE_POLICY_FILE", std::nullopt);
    EXPECT_FALSE(platform::machinePolicyFile());
}

}  // namespace
}  // namespace kelvane
