#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/i18n/app_localizations.h"
#include "platform/system/wide_string.h"
#include "data/policy/junk_root_policy.h"
#include "support/dir_link.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

std::string shortName(const std::string& path) {
    std::wstring wide = platform::toWide(path);
    std::vector<wchar_t> buffer(MAX_PATH * 4);
    DWORD n = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    return n ? platform::toUtf8(std::wstring(buffer.data(), n)) : std::string();
}

// Spellings of the profile that only the system resolves: a short (8.3)
// name, a link, a trailing dot Win32 would drop.
TEST(JunkRootPolicyWin32, JudgesWhereTheRootReallyLeads) {
    test::TempDir tmp;
    const std::string home = tmp.makeDir("A Rather Long Profile Name");
    test::ScopedEnv env("USERPROFILE", home);
    test::LogCapture log;
    JunkRootPolicy policy(platform::realFileSystem());

    const std::string shortHome = shortName(home);
    ASSERT_FALSE(shortHome.empty());
    ASSERT_NE(shortHome, home);
    EXPECT_TRUE(policy.refusal(shortHome)) << shortHome;
    EXPECT_TRUE(policy.refusal("\\\\?\\" + home));
    EXPECT_TRUE(policy.refusal("\\\\.\\" + home));
    // Reached as written, "name." is another (absent) folder, never the profile.
    EXPECT_EQ(policy.refusal(home + "."), std::nullopt);

    test::DirLink link;
    if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
    test::ScopedEnv linkedHome("USERPROFILE", link.canaryDir());
    tmp.makeDir("case");
    const std::string root = tmp.join("case/sub");
    ASSERT_TRUE(link.placeAt(root));
    auto why = policy.refusal(root);
    link.takeBack();
    EXPECT_TRUE(why);
}

// The short (8.3) name of a folder that holds a copy of a system drive, or
// that is the folder of profiles: judged by its long name.
TEST(JunkRootPolicyWin32, JudgesWhatAShortNamedRootHolds) {
    test::TempDir tmp;
    const std::string copy = tmp.makeDir("A Copy Of A System Drive");
    tmp.makeDir("A Copy Of A System Drive/Windows/System32");
    const std::string profiles = tmp.makeDir("The Folder Of Profiles");
    test::ScopedEnv env("USERPROFILE", tmp.makeDir("The Folder Of Profiles/me"));
    test::LogCapture log;
    JunkRootPolicy policy(platform::realFileSystem());

    const struct {
        std::string folder;
        const char* why;
    } cases[] = {{copy, ", which holds "}, {profiles, ", which is not a junk folder"}};
    for (const auto& c : cases) {
        const std::string shortFolder = shortName(c.folder);
        ASSERT_FALSE(shortFolder.empty()) << c.folder;
        ASSERT_NE(shortFolder, c.folder);
        auto refusal = policy.refusal(shortFolder);
        ASSERT_TRUE(refusal) << shortFolder;
        const auto why = std::optional<std::string>(AppLocalizations("en").t(*refusal));
        EXPECT_NE(why->find("Skipped " + shortFolder + ": it leads to "), std::string::npos) << *why;
        EXPECT_NE(why->find(c.why), std::string::npos) << *why;
    }
    EXPECT_EQ(policy.refusal(shortName(tmp.makeDir("The Folder Of Profiles/me/AppData/Local/Temp"))), std::nullopt);
}

}  // namespace
}  // namespace kelvane
