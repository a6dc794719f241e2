// The residue engine on the installed registry and disk: the real registry,
// reg.exe and the Recycle Bin under Wine; the in-memory registry, the
// in-process reg.exe and the freedesktop.org Trash on Linux.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/process/system_commands.h"
#include "core/utils/path_text.h"
#include "data/repositories/installed_programs_repository.h"
#include "platform/registry/reg_exe_runner.h"
#include "platform/registry/reg_key.h"
#include "data/paths/windows_paths.h"
#include "data/scanners/filesystem_residue_scanner.h"
#include "data/scanners/registry_residue_scanner.h"
#include "data/services/residue_cleaner_service.h"
#include "support/log_capture.h"
#include "support/registry_sandbox.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/words.h"

namespace kelvane {
namespace {
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;

// The index of installed programs is built afresh on each call, so uninstall entries that a test
// wants counted must be written before it.
std::vector<ResidueItem> scanAll(ResidueScanner& scanner) {
    InstalledProgramIndex index = InstalledProgramsRepository().build();
    std::vector<ResidueItem> items;
    scanner.scan(index, [&](const ResidueItem& item) { items.push_back(item); });
    return items;
}

// The pointer leads into items, so it is good only while that vector lives unchanged. nullptr
// means the path was not reported.
const ResidueItem* findPath(const std::vector<ResidueItem>& items, const std::string& path) {
    auto found = std::find_if(items.begin(), items.end(), [&](const ResidueItem& i) { return i.path == path; });
    return found == items.end() ? nullptr : &*found;
}

// Swaps the first part of the sandbox path for the prefix the scanner reports: Software\Abc
// becomes HKCU\SOFTWARE\Abc.
std::string displayPath(const test::RegistrySandbox& sandbox) {
    return "HKCU\\SOFTWARE\\" + sandbox.subPath().substr(sandbox.subPath().find('\\') + 1);
}

// Bare names, in whatever order the directory yields them, so a caller that picks one by index
// should first check the count.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(toFsPath(dir))) {
        names.push_back(fromFsPath(entry.path().filename()));
    }
    return names;
}

// Follows one key the whole way through scan, export, delete and import, with a claimed key beside
// it that the scan must leave out.
TEST(ResidueEndToEnd, UnclaimedVendorKeyIsReportedExportedRestorableAndDeleted) {
    test::RegistrySandbox leftover(RegRoot::hkcu);
    leftover.setString("", "Path", "C:\\Old Tool");
    leftover.setDword("Settings", "Runs", 3);
    test::RegistrySandbox claimed(RegRoot::hkcu);
    // An installed program whose publisher is the claimed key's name.
    test::RegistrySandbox uninstall(RegRoot::hkcu, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    uninstall.setString("", "DisplayName", "Zq Suite");
    // "HKCU\SOFTWARE\" is 14 characters long, so this writes the bare key name as the publisher.
    uninstall.setString("", "Publisher", displayPath(claimed).substr(14));

    RegistryResidueScanner scanner;
    auto items = scanAll(scanner);
    const ResidueItem* found = findPath(items, displayPath(leftover));
    ASSERT_TRUE(found) << displayPath(leftover);
    // Only direct children count: Settings is the one subkey and Path the one value, while Runs
    // lies a level deeper.
    EXPECT_EQ(test::zh(found->evidence[1]), "子键 1 个，值 1 个");
    EXPECT_FALSE(findPath(items, displayPath(claimed)));
    // A copy, which also serves as the template for the two items below that must fail.
    const ResidueItem item = *found;

    test::TempDir appData;
    test::ScopedEnv env{{"APPDATA", appData.path()}};
    ResidueItem protectedKey = item;
    protectedKey.id = protectedKey.path = "HKCU\\SOFTWARE\\Microsoft";
    ResidueItem vanished = item;
    // This name passes the guard but no such key exists, so it fails at the export, before any
    // delete.
    vanished.id = vanished.path = displayPath(leftover) + "-vanished";

    ResidueCleanReport report = ResidueCleanerService::clean({protectedKey, item, vanished});
    EXPECT_EQ(report.itemsDeleted, 1);
    // All three items carry the same size, so a sum that took in a failed one would come out two
    // or three times too high.
    EXPECT_EQ(report.bytesFreed, item.size);
    EXPECT_EQ(report.failures, (std::vector<CleanFailure>{{protectedKey.path, RemovalOutcome::protectedKey, ""},
                                                          {vanished.path, RemovalOutcome::backupFailed, ""}}));
    ASSERT_TRUE(report.backupDir);
    EXPECT_FALSE(RegKey::open(RegRoot::hkcu, leftover.subPath(), RegView::v64));
    EXPECT_TRUE(RegKey::open(RegRoot::hkcu, "Software\\Microsoft", RegView::v64));

    // One backup only: the protected key was never exported.
    auto backups = filesIn(*report.backupDir);
    ASSERT_EQ(backups.size(), 1u);
    // The backslashes of the reported path become underscores in the file name.
    EXPECT_EQ(backups[0], "HKCU_SOFTWARE_" + displayPath(leftover).substr(14) + ".reg");
    // The key is gone at this point, so the values read below can come from the backup alone.
    auto restored =
        platform::regExeRunner().run(platform::regExeProgram(), {"import", joinPath(*report.backupDir, backups[0])});
    EXPECT_EQ(restored.exitCode, 0) << restored.output;
    auto key = RegKey::open(RegRoot::hkcu, leftover.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString("Path"), "C:\\Old Tool");
    auto settings = key->openSubKey("Settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->readDword("Runs"), 3u);
}

TEST(ResidueEndToEnd, LeftoverFolderUnderProgramDataGoesToTheRecycleBin) {
    test::ScopedEnv env;
    std::optional<test::TempDir> stand_in;
    // Where ProgramData has no value, a temporary folder takes its place; the optional keeps that
    // folder alive until the test ends.
    if (WindowsPaths::programData().empty()) {
        stand_in.emplace();
        env.set("ProgramData", stand_in->path());
    }
    // The clock reading keeps a folder left by an earlier run from being taken for this one.
    const std::string name =
        "KelvaneLeftover-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::string folder = joinPath(WindowsPaths::programData(), name);
    std::filesystem::create_directories(toFsPath(joinPath(folder, "cache")));
    std::ofstream(toFsPath(joinPath(folder, "settings.ini"))) << "[main]\n";

    FilesystemResidueScanner scanner(FilesystemResidueScanner::defaultRoots());
    auto items = scanAll(scanner);
    const ResidueItem* found = findPath(items, folder);
    ASSERT_TRUE(found) << folder;
    EXPECT_EQ(found->confidence, ResidueConfidence::high);
    EXPECT_TRUE(std::filesystem::exists(toFsPath(folder)));  // the scan touched nothing

    ResidueCleanReport report = ResidueCleanerService::clean({*found});
    // The whole size is freed, and there is no backup directory because the list holds no registry
    // key.
    EXPECT_EQ(report, (ResidueCleanReport{{found->size, 1, {}, false, 0, found->size}, std::nullopt}));
    EXPECT_FALSE(std::filesystem::exists(toFsPath(folder)));
}

}  // namespace
}  // namespace kelvane
