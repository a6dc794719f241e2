// The scanner on the installed registry (the real one under Wine, in-memory
// elsewhere) and on startup folders made in a temporary APPDATA and
// ProgramData, holding shortcuts the shell saved.
#include "data/scanners/startup_item_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/utils/path_text.h"
#include "platform/registry/in_memory_registry.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/native_path.h"
#include "support/registry_sandbox.h"
#include "support/run_values.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {
using platform::RegRoot;
using platform::RegView;
namespace reg = platform::reg;

constexpr const char* kRun = StartupItemScanner::kRunKey;
constexpr const char* kRunOnce = StartupItemScanner::kRunOnceKey;

// Items the test planted: its registry values and whatever lies in its folders.
std::vector<StartupItem> scanOwn(const test::RunValues& values, const std::string& folderRoot = {}) {
    std::vector<StartupItem> own;
    StartupItemScanner().scan([&](const StartupItem& item) {
        // Registry items are recognised by the name prefix, shortcuts by their path. The test for
        // an empty root is needed because every string starts with the empty string: without it,
        // callers that pass no folder would get all shortcuts of the machine.
        bool planted = item.valueName ? item.valueName->starts_with(values.prefix())
                                      : !folderRoot.empty() && item.filePath->starts_with(folderRoot);
        if (planted) own.push_back(item);
    });
    return own;
}

// The parent folder is created first because copy_file does not create it. Both calls throw on
// error, so a missing fixture or a file already at the target ends the test at once.
std::string copyLnk(const std::string& fixture, const std::string& path) {
    std::filesystem::create_directories(toFsPath(path).parent_path());
    std::filesystem::copy_file(toFsPath(test::testDataPath("lnk/" + fixture)), toFsPath(path));
    return path;
}

TEST(StartupItemScanner, ListsTextValuesOfTheFiveKeysInOrderWithTheirSourcesAndIds) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::TempDir dir;
    test::ScopedEnv env{{"APPDATA", dir.join("none")}, {"ProgramData", dir.join("none")}};
    test::RunValues values;
    // Wine enumerates values by name, Windows by age: names in both orders agree.
    const std::string a = values.setString(RegRoot::hkcu, kRun, "A", "\"C:\\Tools\\a.exe\" --tray ");
    values.setDword(RegRoot::hkcu, kRun, "B-dword", 1);
    values.setString(RegRoot::hkcu, kRun, "C-empty", "");
    const std::string d =
        values.setString(RegRoot::hkcu, kRun, "D-expand", "%ProgramFiles%\\D\\d.exe", reg::kTypeExpandSz);
    const std::string once = values.setString(RegRoot::hkcu, kRunOnce, "Once", "c:\\once.cmd");
    const std::string both64 = values.setString(RegRoot::hklm, kRun, "Both", "C:\\64\\both.exe");
    const std::string both32 =
        values.setString(RegRoot::hklm, kRun, "Both", "C:\\32\\both.exe", reg::kTypeSz, RegView::v32);
    const std::string machineOnce = values.setString(RegRoot::hklm, kRunOnce, "MachineOnce", "m.exe");

    std::vector<StartupItem> items = scanOwn(values);

    const std::string hkcuRun = std::string("HKCU\\") + kRun;
    const std::string hklmRun = std::string("HKLM\\") + kRun;
    auto reg = [](StartupSource source, const std::string& keyPath, const std::string& name, const std::string& cmd) {
        return StartupItem{
            toString(source) + "::" + keyPath + "::" + name, name, cmd, source, keyPath, name, std::nullopt};
    };
    const std::vector<StartupItem> expected = {
        reg(StartupSource::registryRunCurrentUser, hkcuRun, a, "\"C:\\Tools\\a.exe\" --tray "),
        reg(StartupSource::registryRunCurrentUser, hkcuRun, d, "%ProgramFiles%\\D\\d.exe"),
        reg(StartupSource::registryRunOnceCurrentUser, std::string("HKCU\\") + kRunOnce, once, "c:\\once.cmd"),
        reg(StartupSource::registryRunLocalMachine, hklmRun, both64, "C:\\64\\both.exe"),
        reg(StartupSource::registryRunOnceLocalMachine, std::string("HKLM\\") + kRunOnce, machineOnce, "m.exe"),
        reg(StartupSource::registryRunWow6432, hklmRun, both32, "C:\\32\\both.exe"),
    };
    EXPECT_EQ(items, expected);
    EXPECT_EQ(items[5].id, "registryRunWow6432::" + hklmRun + "::" + both32);
}

TEST(StartupItemScanner, MissingKeysAndFoldersContributeNothing) {
    test::ScopedRegistry scoped(std::make_shared<platform::InMemoryRegistry>());
    test::ScopedEnv env{{"APPDATA", std::nullopt}, {"ProgramData", ""}};
    EXPECT_EQ(StartupItemScanner::userStartupDir(), "");
    EXPECT_EQ(StartupItemScanner::commonStartupDir(), "");
    int seen = 0;
    StartupItemScanner().scan([&](const StartupItem&) { ++seen; });
    EXPECT_EQ(seen, 0);
}

TEST(StartupItemScanner, ListsOnlyShortcutsOfBothFoldersWithTargetAndArguments) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::TempDir dir;
    test::RunValues values;
    test::ScopedEnv env{{"APPDATA", dir.join("user")}, {"ProgramData", dir.join("common")}};
    const std::string userDir = StartupItemScanner::userStartupDir();
    const std::string commonDir = StartupItemScanner::commonStartupDir();
    ASSERT_EQ(userDir, test::nativePath(dir.join("user") + "/Microsoft/Windows/Start Menu/Programs/Startup"));
    const std::string app = copyLnk("notepad.lnk", joinPath(userDir, "App.lnk"));
    dir.writeText("user/Microsoft/Windows/Start Menu/Programs/Startup/Readme.txt", "x");
    dir.makeDir("user/Microsoft/Windows/Start Menu/Programs/Startup/Sub.lnk");
    const std::string broken = dir.writeText("common/Microsoft/Windows/Start Menu/Programs/Startup/BROKEN.LNK", "no");
    const std::string panel = copyLnk("control_panel.lnk", joinPath(commonDir, "Panel.lnk"));

    std::vector<StartupItem> items = scanOwn(values, dir.path());

    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0],
              (StartupItem{"startupFolderUser::" + app, "App", "C:\\windows\\notepad.exe /A \"C:\\My Files\\a.txt\"",
                           StartupSource::startupFolderUser, std::nullopt, std::nullopt, app}));
    // Listing order is the file system's: compare the common folder as a set.
    std::map<std::string, StartupItem> common = {{items[1].name, items[1]}, {items[2].name, items[2]}};
    ASSERT_EQ(common.count("BROKEN"), 1u);
    EXPECT_EQ(common["BROKEN"].command, "");  // unreadable, still listed
    EXPECT_EQ(common["BROKEN"].filePath, broken);
    EXPECT_EQ(common["BROKEN"].source, StartupSource::startupFolderCommon);
    EXPECT_EQ(common["Panel"].command, " /page:display");  // arguments without a target
    EXPECT_EQ(common["Panel"].id, "startupFolderCommon::" + panel);

    // Without APPDATA the user folder is skipped and the rest still comes.
    test::ScopedEnv noUser("APPDATA", std::nullopt);
    EXPECT_EQ(scanOwn(values, dir.path()).size(), 2u);
}

TEST(StartupItemScanner, AFolderThatCannotBeListedIsLoggedAndSkipped) {
    test::FakeFileSystem fs;
    const std::string folder = test::nativePath("/s/Startup");
    fs.addDir(folder);
    fs.failListing(folder, "Access is denied.");
    test::LogCapture log;
    int seen = 0;
    StartupItemScanner(fs).scanStartupFolder(folder, StartupSource::startupFolderUser,
                                             [&](const StartupItem&) { ++seen; });
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(log.contains("startup folder list failed: Access is denied.", "StartupScanner"));
}

}  // namespace
}  // namespace kelvane
