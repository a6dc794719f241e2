#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "platform/files/verbatim_path.h"
#include "data/scanners/temp_files_scanner.h"
#include "support/dir_link.h"
#include "support/log_capture.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;

constexpr bool kWindows = kPathSeparator == '\\';

// Names as the disk holds them: on Windows through the \\?\ form, or the
// system would rewrite them exactly as the code under test must not.
fs::path onDisk(const std::string& path) {
    if constexpr (kWindows) return toFsPath(*platform::verbatimWindowsPath(path));
    return toFsPath(path);
}

void write(const std::string& path) {
    fs::create_directories(onDisk(path).parent_path());
    std::ofstream(onDisk(path)) << "junk";
}

bool present(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(onDisk(path), ec));
}

// Names Win32 rewrites (a trailing dot or space dropped, a device name
// substituted) beside a link whose name the rewrite would produce, and a
// root text past 240 characters that still holds "..". What the scan lists is
// what the clean removes, and nothing behind the link.
TEST(OddNamesRemoval, TheNameReachedIsTheNameListed) {
    test::TempDir tmp;
    // The link beside "sub." only in the Linux build: under Wine the fixture's
    // links can only be put in place of a whole folder.
    test::DirLink link;
    const std::string canary = joinPath(link.canaryDir(), "in.tmp");
    if constexpr (!kWindows) std::ofstream(toFsPath(canary)) << "keep me";

    const std::string detour(200, 'd');
    tmp.makeDir(detour);
    const std::string root = tmp.join(detour + "/../temp");
    ASSERT_GE(root.size(), 240u);
    const std::string real = tmp.join("temp");
    std::vector<std::string> names = {"sub./in.tmp", "aux.txt", "NUL.log", "y ", "z. "};
    // Under Wine 8 GetFinalPathNameByHandleW gives nothing for a file this
    // deep, so its removal is refused there (a failure, nothing lost).
    if constexpr (!kWindows) names.push_back(std::string(120, 'n') + "/" + std::string(120, 'm') + "/deep.tmp");
    for (const auto& name : names) write(joinPath(real, name));
    if constexpr (!kWindows) {
        ASSERT_TRUE(link.placeAt(joinPath(real, "sub")));
    }
    // The Unix side allows backslashes in a name; joined, it would climb out.
    const std::string escape = joinPath(real, "a\\..\\..\\escape.tmp");
    if constexpr (!kWindows) write(escape);

    test::LogCapture log;
    TempFilesScanner scanner({root});
    std::vector<JunkItem> items;
    EXPECT_EQ(scanner.scan([&](const JunkItem& item) { items.push_back(item); }), std::nullopt);
    std::vector<std::string> found;
    for (const auto& item : items) found.push_back(item.path.substr(root.size() + 1));
    std::vector<std::string> expected;
    for (const auto& name : names) expected.push_back(test::nativePath(name));
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    CleanReport report = scanner.clean(items);
    EXPECT_TRUE(link.takeBack());
    EXPECT_TRUE(report.failures.empty()) << report.failures[0].path << ": " << removalOutcomeId(report.failures[0].outcome) << " " << report.failures[0].detail;
    EXPECT_EQ(report.itemsDeleted, static_cast<std::int64_t>(names.size()));
    for (const auto& name : names) EXPECT_FALSE(present(joinPath(real, name))) << name;
    if constexpr (!kWindows) {
        EXPECT_TRUE(present(canary));
        EXPECT_TRUE(present(escape));
    }
    // The C++ library's tree removal reaches "sub." by the name Win32 makes
    // of it and, under Wine 8, never ends; the emptied folder goes first.
    std::error_code ec;
    fs::remove(onDisk(joinPath(real, "sub.")), ec);
}

}  // namespace
}  // namespace kelvane
