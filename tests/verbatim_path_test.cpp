#include "platform/files/verbatim_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvane {
namespace {

using platform::verbatimWindowsPath;

TEST(VerbatimPath, NamesReachExactlyWhatWasListed) {
    const std::string longFolder(250, 'd');
    const struct {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        // Win32 would drop the dot or space and reach a neighbour ("sub").
        {"C:\\Temp\\sub.", "\\\\?\\C:\\Temp\\sub."},
        {"C:\\Temp\\y ", "\\\\?\\C:\\Temp\\y "},
        {"C:\\Temp\\z. ", "\\\\?\\C:\\Temp\\z. "},
        // Device names are files like any other.
        {"C:\\Temp\\aux.txt", "\\\\?\\C:\\Temp\\aux.txt"},
        {"C:\\Temp\\NUL", "\\\\?\\C:\\Temp\\NUL"},
        // Folded before the prefix goes on, which would keep ".." literally.
        {"C:/Temp/a/../b/", "\\\\?\\C:\\Temp\\b"},
        {"C:\\" + longFolder + "\\..\\x.tmp", "\\\\?\\C:\\x.tmp"},
        {"C:\\", "\\\\?\\C:\\"},
        {"\\\\?\\C:\\Temp\\..\\Users", "\\\\?\\C:\\Users"},
        {"\\\\.\\C:\\Windows", "\\\\?\\C:\\Windows"},
        {"\\\\server\\share\\dir\\..\\f", "\\\\?\\UNC\\server\\share\\f"},
        {"\\\\?\\UNC\\server\\share\\f", "\\\\?\\UNC\\server\\share\\f"},
        // Texts that do not name one place on their own.
        {"", std::nullopt},
        {"Temp", std::nullopt},
        {"..\\Temp", std::nullopt},
        {"C:Temp", std::nullopt},
        {"C:", std::nullopt},
        {"\\Temp", std::nullopt},
        {"\\\\server", std::nullopt},
        {"\\\\.\\PhysicalDrive0", std::nullopt},
        {"\\\\?\\Volume{0b1c}\\x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(verbatimWindowsPath(c.in), c.out) << c.in;
}

TEST(VerbatimPath, OnlyNamesWithoutSeparatorsAreJoined) {
    for (const char* name : {"a.tmp", "sub.", "y ", "aux.txt", "中文.log", "...", ".hidden"}) {
        EXPECT_TRUE(platform::isJoinableName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "a\\b", "..\\..\\Documents", "a/b"}) {
        EXPECT_FALSE(platform::isJoinableName(name)) << name;
    }
}

}  // namespace
}  // namespace kelvane
