/*
 * Runs the scanner against an in-memory file system and a hand-made index of installed programs,
 * and checks which folders are reported, in what order and with what evidence. The scan tests
 * plant folders under one or more roots, build the scanner on those roots and collect what its
 * callback receives. They cover failed listings, links, the entry limit and stopping halfway; the
 * last test checks the default roots against environment variables.
 */
#include "data/scanners/filesystem_residue_scanner.h"

#include <gtest/gtest.h>

#include "core/utils/path_text.h"
#include "platform/system/environment.h"
#include "data/repositories/installed_program_index.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/words.h"

namespace kelvane {
namespace {

// The default stop_source is never asked to stop, so the scan runs to its end. Items keep the
// order in which the callback got them.
std::vector<ResidueItem> scanAll(FilesystemResidueScanner& scanner, const InstalledProgramIndex& index,
                                 std::stop_source stop = {}) {
    std::vector<ResidueItem> items;
    scanner.scan(
        index, [&](const ResidueItem& item) { items.push_back(item); }, stop.get_token());
    return items;
}

std::vector<std::string> namesOf(const std::vector<ResidueItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.name);
    return names;
}

// A folder at the top of the file system, in the platform's form.
std::string top(const char* name) { return std::string(1, kPathSeparator) + name; }

// Without a location the program can claim a folder by its name alone.
InstalledProgram program(std::string name, std::optional<std::string> location = std::nullopt) {
    InstalledProgram p;
    p.name = std::move(name);
    p.installLocation = std::move(location);
    return p;
}

TEST(FilesystemResidueScanner, ReportsUnclaimedTopLevelFoldersRootByRootInListingOrder) {
    test::FakeFileSystem fs;
    const std::string pf = top("pf");
    const std::string data = top("data");
    const std::string broken = top("broken");
    // These three are passed over although no program claims them: an excluded name in another
    // case, a leading dot and a leading dollar sign.
    fs.addDir(joinPath(pf, "MICROSOFT"));
    fs.addDir(joinPath(pf, ".cache"));
    fs.addDir(joinPath(pf, "$Temp"));
    fs.addFile(joinPath(joinPath(pf, "Acme Studio"), "acme.exe"), 10);  // claimed by its name
    fs.addFile(joinPath(joinPath(pf, "Orbit"), "orbit.ini"), 10);       // claimed by its location
    fs.addFile(joinPath(joinPath(pf, "Zeta"), "z.dat"), 2048);
    fs.addLink(joinPath(pf, "Junction"));
    fs.addFile(joinPath(pf, "readme.txt"), 5);
    fs.addDir(joinPath(pf, "Empty"));
    fs.failListing(broken, "Access is denied.");
    fs.addDir(joinPath(data, "Alpha"));
    // The location is in lower case with backslashes and must still claim the Orbit folder, so the
    // match cannot depend on case or on the platform's separator.
    InstalledProgramIndex index({program("Acme Studio"), program("Something", "\\pf\\orbit")});

    // A missing root and one that cannot be listed add no items, and must not keep the data root
    // after them from being scanned.
    FilesystemResidueScanner scanner({top("missing"), pf, broken, data}, fs);
    // Has to exist before the scan runs, or the message about the failed listing would not be
    // captured.
    test::LogCapture log;
    auto items = scanAll(scanner, index);

    EXPECT_EQ(namesOf(items), (std::vector<std::string>{"Zeta", "Empty", "Alpha"}));
    EXPECT_EQ(items[0].path, joinPath(pf, "Zeta"));
    EXPECT_EQ(items[0].size, 2048);
    EXPECT_EQ(items[0].confidence, ResidueConfidence::high);
    EXPECT_EQ(test::zh(items[1].evidence),
              (std::vector<std::string>{"未匹配到任何已安装程序的 InstallLocation 或 DisplayName", "空目录"}));
    EXPECT_TRUE(log.contains("list failed at " + broken + ": Access is denied.", "ResidueScanner"));
    // Links are never listed through.
    for (const auto& dir : fs.listed) EXPECT_EQ(dir.find("Junction"), std::string::npos) << dir;
}

TEST(FilesystemResidueScanner, SummaryStopsAtFiveThousandEntriesAndCountsLinksUnfollowed) {
    test::FakeFileSystem fs;
    const std::string big = joinPath(top("root"), "Big");
    // A thousand files more than the limit, one byte each, so the size equals the number of files
    // counted: 5000 bytes, or 4.9 KB.
    for (int i = 0; i < 6000; ++i) fs.addFile(joinPath(big, "f" + std::to_string(i) + ".bin"), 1);
    const std::string linked = joinPath(top("root"), "Linked");
    fs.addLink(joinPath(linked, "elsewhere"));
    fs.addFile(joinPath(joinPath(linked, "elsewhere"), "huge.exe"), 1 << 30);  // behind the link
    FilesystemResidueScanner scanner({top("root")}, fs);

    auto items = scanAll(scanner, InstalledProgramIndex({}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].size, 5000);
    EXPECT_EQ(test::zh(items[0].evidence[1]), "文件 5,000 · 子目录 0 · 4.9 KB");
    EXPECT_EQ(test::zh(items[0].evidence.back()), "超过 5000 项已截断统计");
    // The link is an entry, neither file nor folder, and nothing behind it counts.
    EXPECT_EQ(items[1].size, 0);
    EXPECT_EQ(test::zh(items[1].evidence[1]), "空目录");
}

TEST(FilesystemResidueScanner, BrokenSubListingAndUnreadableFilesKeepWhatWasSeen) {
    test::FakeFileSystem fs;
    const std::string app = joinPath(top("root"), "App");
    fs.addFile(joinPath(app, "a.txt"), 100, 1000);
    fs.addFile(joinPath(app, "gone.DLL"), 999);
    // The file is still listed but its details cannot be read. It counts as a file and its name
    // still gives the .dll line, whatever the case of the extension; only its 999 bytes are left
    // out.
    fs.vanish(joinPath(app, "gone.DLL"));
    // The folder itself was seen in its parent's listing, so it counts as one subfolder even
    // though its content stays unknown.
    fs.failListing(joinPath(app, "locked"), "Access is denied.");
    FilesystemResidueScanner scanner({top("root")}, fs);

    test::LogCapture log;
    auto items = scanAll(scanner, InstalledProgramIndex({}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size, 100);
    EXPECT_EQ(test::zh(items[0].evidence[1]), "文件 2 · 子目录 1 · 100 B");
    EXPECT_EQ(test::zh(items[0].evidence[2]), "含 .dll");
    EXPECT_TRUE(log.contains("sub-list failed in " + joinPath(app, "locked") + ": Access is denied."));
}

TEST(FilesystemResidueScanner, FolderThatRefusesListingIsNeverRatedEmptyOrSmall) {
    test::FakeFileSystem fs;
    const std::string locked = joinPath(top("root"), "Locked");
    // Nothing inside can be seen, so by its figures alone this folder would pass for empty and be
    // rated high.
    fs.failListing(locked, "Access is denied.");
    const std::string partly = joinPath(top("root"), "Partly");
    // With 10 readable bytes and no executable this one would fall under the 256 KiB rule and be
    // rated high; the failed listing of sub has to override that.
    fs.addFile(joinPath(partly, "a.txt"), 10, 1000);
    fs.failListing(joinPath(partly, "sub"), "Access is denied.");
    FilesystemResidueScanner scanner({top("root")}, fs);

    auto items = scanAll(scanner, InstalledProgramIndex({}));
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.confidence, ResidueConfidence::low) << item.name;
        EXPECT_EQ(test::zh(item.reason), "目录无法完整读取，需人工确认") << item.name;
        EXPECT_EQ(test::zh(item.evidence.back()), "部分内容无法读取") << item.name;
    }
}

TEST(FilesystemResidueScanner, StopsAtTheNextItem) {
    test::FakeFileSystem fs;
    for (const char* name : {"A", "B", "C"}) fs.addDir(joinPath(top("root"), name));
    FilesystemResidueScanner scanner({top("root")}, fs);
    std::stop_source stop;
    std::vector<std::string> names;
    scanner.scan(
        InstalledProgramIndex({}),
        [&](const ResidueItem& item) {
            // The request comes from inside the callback for A, which has then already been
            // reported; the scanner has to notice it before handing out B.
            names.push_back(item.name);
            stop.request_stop();
        },
        stop.get_token());
    EXPECT_EQ(names, std::vector<std::string>{"A"});
}

TEST(FilesystemResidueScanner, DefaultRootsComeFromTheEnvironment) {
    // Unset, the two program folders have fixed fallbacks, while APPDATA has none and drops out of
    // the list.
    test::ScopedEnv env{{"ProgramFiles", std::nullopt},
                        {"ProgramFiles(x86)", std::nullopt},
                        {"APPDATA", std::nullopt},
                        {"LOCALAPPDATA", "L"},
                        {"ProgramData", "P"}};
    EXPECT_EQ(FilesystemResidueScanner::defaultRoots(),
              (std::vector<std::string>{"C:\\Program Files", "C:\\Program Files (x86)", "L", "P"}));

    env.set("ProgramFiles", "");
    env.set("ProgramFiles(x86)", "D:\\PF86");
    env.set("APPDATA", "A");
    // An empty variable is dropped, not replaced by the fallback. Wine's
    // SetEnvironmentVariableW removes a variable set to "", so there it is unset.
    std::vector<std::string> expected{"D:\\PF86", "A", "L", "P"};
    if (!platform::getEnv("ProgramFiles")) expected.insert(expected.begin(), "C:\\Program Files");
    EXPECT_EQ(FilesystemResidueScanner::defaultRoots(), expected);
}

}  // namespace
}  // namespace kelvane
