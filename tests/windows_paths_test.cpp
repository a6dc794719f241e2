/*
 * Pins the folders that WindowsPaths and TempFilesScanner derive from environment variables, first
 * with the variables set, then with some unset. Each test sets up its environment before asking
 * for a path, and the helper s lets one expected value hold whichever separator the build joins
 * with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "data/paths/windows_paths.h"
#include "data/scanners/temp_files_scanner.h"
#include "support/scoped_env.h"

namespace kelvane {
namespace {

// The build's separator; the Windows build joins with "\" exactly as Windows does.
std::string s(std::string text) {
    for (char& c : text) {
        // The bar marks only separators added by joining; backslashes already in the text stay, so
        // "D:\Win\SoftwareDistribution|Download" can mix both kinds.
        if (c == '|') c = kPathSeparator;
    }
    return text;
}

TEST(WindowsPaths, FoldersFollowTheEnvironment) {
    test::ScopedEnv env{{"TEMP", "T:\\tmp"},
                        {"SystemRoot", "D:\\Win\\"},
                        {"LOCALAPPDATA", "L:\\local"},
                        {"APPDATA", "R:\\roam"},
                        {"ProgramData", "P:\\data"}};
    EXPECT_EQ(WindowsPaths::userTemp(), "T:\\tmp");
    EXPECT_EQ(WindowsPaths::appData(), "R:\\roam");
    EXPECT_EQ(WindowsPaths::programData(), "P:\\data");
    // The backslash comes from SystemRoot's own trailing one, not from a join, so the expected
    // text is literal and needs no s().
    EXPECT_EQ(WindowsPaths::windowsTemp(), "D:\\Win\\Temp");  // no second separator
    EXPECT_EQ(WindowsPaths::thumbnailCacheDir(), s("L:\\local|Microsoft|Windows|Explorer"));
    EXPECT_EQ(WindowsPaths::windowsLogDirs(), (std::vector<std::string>{"D:\\Win\\Logs", "D:\\Win\\Panther",
                                                                        s("D:\\Win\\SoftwareDistribution|Download")}));
    // Vector equality also fixes order and count; the next test relies on the Firefox entry being
    // last.
    EXPECT_EQ(WindowsPaths::browserCachePaths(), (std::vector<std::string>{
                                                     s("L:\\local|Google|Chrome|User Data|Default|Cache"),
                                                     s("L:\\local|Google|Chrome|User Data|Default|Code Cache"),
                                                     s("L:\\local|Microsoft|Edge|User Data|Default|Cache"),
                                                     s("L:\\local|Microsoft|Edge|User Data|Default|Code Cache"),
                                                     s("L:\\local|Mozilla|Firefox|Profiles"),
                                                 }));
}

TEST(WindowsPaths, UnsetVariablesFallBackOrLeaveRelativePaths) {
    test::ScopedEnv env{{"TEMP", std::nullopt}, {"SystemRoot", std::nullopt}, {"LOCALAPPDATA", std::nullopt}};
    // This fallback has no trailing separator, unlike the value in the test above, so joining Temp
    // to it adds the build's own.
    EXPECT_EQ(WindowsPaths::systemRoot(), "C:\\Windows");
    // TEMP unset: only the Windows temp folder is a real root.
    EXPECT_EQ(TempFilesScanner::defaultRoots(), (std::vector<std::string>{"", s("C:\\Windows|Temp")}));
    // An empty base adds no leading separator: the result starts at "Microsoft" and stays relative
    // instead of pointing at the drive root.
    EXPECT_EQ(WindowsPaths::thumbnailCacheDir(), s("Microsoft|Windows|Explorer"));
    EXPECT_EQ(WindowsPaths::browserCachePaths().back(), s("Mozilla|Firefox|Profiles"));
}

}  // namespace
}  // namespace kelvane
