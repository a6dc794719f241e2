#include <gtest/gtest.h>

#include <string>

#include "core/utils/safety_guard.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"

namespace kelvane {
namespace {

// Windows path texts on every platform: the guard applies Windows rules
// wherever it runs.
TEST(SafetyGuard, RefusesSystemAndUserFoldersAndAllowsJunkLocations) {
    test::ScopedEnv env{{"USERPROFILE", "C:\\Users\\Ann"}};
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"C:\\Windows\\System32\\drivers\\etc\\hosts", false},
        {"D:\\WINDOWS\\SYSTEM32\\x.dll", false},
        {"C:/Windows/System32/x.dll", false},
        {"C:\\Windows\\Temp\\..\\System32\\x.dll", false},
        {"C:\\Windows\\\\SysWOW64\\\\a.dll", false},
        {"C:\\Windows\\WinSxS\\x", false},
        {"C:\\Windows\\servicing\\x", false},
        {"C:\\Program Files\\WindowsApps\\pkg\\a.exe", false},
        {"C:\\Program Files\\ModifiableWindowsApps\\g", false},
        {"C:\\Program Files\\Common Files\\x.dll", false},
        {"C:\\Program Files (x86)\\Common Files\\x.dll", false},
        {"C:\\Program Files\\Internet Explorer\\iexplore.exe", false},
        {"C:\\Program Files (x86)\\Internet Explorer\\iexplore.exe", false},
        {"C:\\Program Files\\Windows Defender\\x", false},
        {"C:\\Program Files\\Windows NT\\x", false},
        {"C:\\Program Files (x86)\\Windows NT\\x", false},
        {"C:\\Users\\Public\\Desktop\\a.lnk", false},
        {"C:\\$Recycle.Bin\\S-1-5-21\\$R1.txt", false},
        {"E:\\$RECYCLE.BIN", false},
        {"E:\\backup\\windows\\system32old\\f.txt", false},
        {"C:\\Users\\Ann\\Documents", false},
        {"C:\\Users\\Ann\\Documents\\", false},
        {"C:\\Users\\Ann\\Documents\\a.txt", false},
        {"c:/users/ann/desktop/x.txt", false},
        {"C:\\Users\\Ann\\Pictures\\p.jpg", false},
        {"C:\\Users\\Ann\\Videos\\v.mp4", false},
        {"C:\\Users\\Ann\\Music\\m.mp3", false},
        {"C:\\Users\\Ann\\AppData\\..\\Music\\m.mp3", false},
        {"C:\\Windows\\Temp\\a.tmp", true},
        {"C:\\Windows\\Logs\\CBS\\CBS.log", true},
        {"C:\\Users\\Ann\\Documents2\\a.txt", true},
        {"C:\\Users\\Ann\\Downloads\\a.zip", true},
        {"C:\\Users\\Ann\\AppData\\Local\\Temp\\x", true},
        {"C:\\Users\\Ann", true},
        {"C:\\Users\\Bob\\Documents\\a.txt", true},
        {"C:\\..\\..\\Temp\\x", true},
        {"/tmp/kelvane/a.tmp", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafetyGuard::isSafeToDelete(c.path), c.safe) << c.path;
    }
}

TEST(SafetyGuard, NormalisesByWindowsRules) {
    struct Case {
        const char* path;
        const char* normal;
    };
    const Case cases[] = {
        {"C:/Windows//Temp/", "c:\\windows\\temp"},
        {"C:\\a\\.\\b\\..\\c", "c:\\a\\c"},
        {"C:\\..\\x", "c:\\x"},
        {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},  // never above the share
        {"..\\a\\..\\..\\b", "..\\..\\b"},
        {"/tmp/x/", "\\tmp\\x"},
        {"", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafetyGuard::_normalize(c.path), c.normal) << c.path;
    }
}

TEST(SafetyGuard, LogsWhyItRefused) {
    test::ScopedEnv env{{"USERPROFILE", "C:\\Users\\Ann"}};
    test::LogCapture log;
    SafetyGuard::isSafeToDelete("C:\\Windows\\System32\\x.dll");
    SafetyGuard::isSafeToDelete("C:/Users/Ann/Documents/a.txt");
    EXPECT_TRUE(log.contains("blocked by protected segment \"\\windows\\system32\": C:\\Windows\\System32\\x.dll",
                             "SafetyGuard"));
    EXPECT_TRUE(log.contains("blocked by user-protected dir \"Documents\": C:/Users/Ann/Documents/a.txt",
                             "SafetyGuard"));
}

TEST(SafetyGuard, WithoutProfileOnlySystemFoldersAreGuarded) {
    test::ScopedEnv env{{"USERPROFILE", std::nullopt}};
    EXPECT_TRUE(SafetyGuard::isSafeToDelete("C:\\Users\\Ann\\Documents\\a.txt"));
    EXPECT_FALSE(SafetyGuard::isSafeToDelete("C:\\Windows\\System32\\x.dll"));
}

// Linux paths pass through the same rules: a profile set to a Linux home
// guards its folders there too.
TEST(SafetyGuard, GuardsUserFoldersOfAProfileGivenInSlashForm) {
    test::ScopedEnv env{{"USERPROFILE", "/home/ann/"}};
    EXPECT_FALSE(SafetyGuard::isSafeToDelete("/home/ann/Documents/a.txt"));
    EXPECT_TRUE(SafetyGuard::isSafeToDelete("/home/ann/.cache/a.tmp"));
}

}  // namespace
}  // namespace kelvane
