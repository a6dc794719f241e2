#include <gtest/gtest.h>

#include <string>

#include <fstream>
#include <vector>

#include "core/utils/path_text.h"
#include "data/policy/safety_guard.h"
#include "platform/system/text_case.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/test_data.h"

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
        EXPECT_EQ(SafetyGuard::normalize(c.path), c.normal) << c.path;
    }
}

TEST(SafetyGuard, LogsWhyItRefused) {
    test::ScopedEnv env{{"USERPROFILE", "C:\\Users\\Ann"}};
    test::LogCapture log;
    SafetyGuard::isSafeToDelete("C:\\Windows\\System32\\x.dll");
    SafetyGuard::isSafeToDelete("C:/Users/Ann/Documents/a.txt");
    EXPECT_TRUE(log.contains("blocked by protected segment \"\\windows\\system32\": C:\\Windows\\System32\\x.dll",
                             "SafetyGuard"));
    EXPECT_TRUE(
        log.contains("blocked by user-protected dir \"Documents\": C:/Users/Ann/Documents/a.txt", "SafetyGuard"));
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

// Every spelling Win32 resolves to a protected place, from a checked-in list
// that also holds ordinary temp and cache paths the guard must let through.
TEST(SafetyGuard, RefusesEverySpellingOfTheCorpusAndAllowsItsTempPaths) {
    test::ScopedEnv env{
        {"USERPROFILE", "C:\\Users\\Ann"}, {"COMPUTERNAME", "KELVANEPC"}, {"SystemRoot", "C:\\Windows"}};
    std::ifstream in(toFsPath(test::testDataPath("guard/spellings.txt")), std::ios::binary);
    ASSERT_TRUE(in) << "guard/spellings.txt";
    std::string line;
    int number = 0;
    int refused = 0;
    int allowed = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::size_t first = line.find('|');
        std::size_t second = line.rfind('|');
        ASSERT_TRUE(first != std::string::npos && second > first) << "line " << number;
        std::string verdict = line.substr(0, first);
        std::string path = line.substr(first + 1, second - first - 1);
        ASSERT_TRUE(verdict == "refuse" || verdict == "allow") << "line " << number;
        bool safe = SafetyGuard::isSafeToDelete(path);
        EXPECT_EQ(safe, verdict == "allow")
            << "line " << number << ": " << path << " (" << line.substr(second + 1) << ")";
        (verdict == "allow" ? allowed : refused)++;
    }
    // A list that failed to read would pass every line it does not have.
    EXPECT_GT(refused, 0);
    EXPECT_GT(allowed, 0);
}

// Names compare as Windows compares them, beyond ASCII: a profile in Greek or
// Cyrillic letters guards its folders whatever case a path uses.
TEST(SafetyGuard, FoldsCaseOfProfilesBeyondAscii) {
    struct Case {
        const char* profile;
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"C:\\Users\\Σοφία", "C:\\USERS\\ΣΟΦΊΑ\\DOCUMENTS\\a.txt", false},
        {"C:\\Users\\Дмитрий", "c:\\users\\ДМИТРИЙ\\Music\\x.mp3", false},
        {"C:\\Users\\Zoë", "C:\\Users\\ZOË\\Desktop", false},
        {"C:\\Users\\Zoë", "C:\\Users\\ZOE\\Desktop", true},  // another user's folder
        {"C:\\Users\\Ефим", "C:\\Users\\Ефим2\\Videos\\v.mp4", true},
    };
    for (const auto& c : cases) {
        test::ScopedEnv env{{"USERPROFILE", c.profile}};
        EXPECT_EQ(SafetyGuard::isSafeToDelete(c.path), c.safe) << c.path;
    }
}

// The platform's comparison in both builds: CompareStringOrdinal on Windows,
// the simple case fold elsewhere. The fold must agree with it.
TEST(TextCase, ComparesLatinGreekAndCyrillicLikeWindows) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", true},
        {"Ÿ", "ÿ", true},
        {"ŁŐŽĆĘŚ", "łőžćęś", true},
        {"ß", "SS", false},  // no one-to-two folding, as on Windows
        {"İ", "i", false},   // Turkish dotted I is its own letter
        {"×", "÷", false},
        {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", "αβγδεζηθικλμνξοπρστυφχψω", true},
        {"ΆΈΉΊΌΎΏΪΫ", "άέήίόύώϊϋ", true},
        {"ΟΔΟΣ", "οδοσ", true},
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя", true},
        {"ЄІЇЎЂЋЏ", "єіїўђћџ", true},
        {"ҐѢ", "ґѣ", true},
        {"Α", "A", false},  // Greek capital alpha is not Latin A
        {"е", "e", false},  // nor Cyrillic ie Latin e
        {"Program Files", "PROGRAM FILES", true},
        {"abc", "abcd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::equalsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(platform::foldCase(c.a) == platform::foldCase(c.b), c.equal) << c.a << " / " << c.b;
    }
    EXPECT_EQ(platform::foldCase("C:\\WINDOWS\\Temp"), "c:\\windows\\temp");
}

}  // namespace
}  // namespace kelvane
