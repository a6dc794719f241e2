// Removal on the installed registry (real under Wine) and of shortcuts in a
// temporary folder; the Recycle Bin of the test run is the Trash below the
// build tree.
#include "data/services/startup_cleaner_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/utils/path_text.h"
#include "data/scanners/startup_item_scanner.h"
#include "support/log_capture.h"
#include "support/registry_sandbox.h"
#include "support/run_values.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
using platform::RegRoot;
using platform::RegView;

constexpr const char* kRun = StartupItemScanner::kRunKey;
const std::string kHkcuRun = std::string("HKCU\\") + kRun;
const std::string kHklmRun = std::string("HKLM\\") + kRun;

// The id has the form source::key path::value name, so the 32-bit run value gets an id starting
// "registryRunWow6432::HKLM\". The file path stays nullopt here, while shortcutItem fills only
// that one, so an item carries either a registry location or a path.
StartupItem registryItem(StartupSource source, const std::string& keyPath, const std::string& name) {
    return {toString(source) + "::" + keyPath + "::" + name, name, "x.exe", source, keyPath, name, std::nullopt};
}

StartupItem shortcutItem(const std::string& path) {
    return {"startupFolderUser::" + path, "S", "", StartupSource::startupFolderUser, std::nullopt, std::nullopt, path};
}

TEST(StartupCleanerService, DeletesExactlyTheSelectedValueInItsOwnView) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::RunValues values;
    const std::string gone = values.setString(RegRoot::hkcu, kRun, "Gone", "g.exe");
    const std::string kept = values.setString(RegRoot::hkcu, kRun, "Kept", "k.exe");
    const std::string both64 = values.setString(RegRoot::hklm, kRun, "Both", "64.exe");
    const std::string both32 =
        values.setString(RegRoot::hklm, kRun, "Both", "32.exe", platform::reg::kTypeSz, RegView::v32);

    CleanReport report = StartupCleanerService::remove({
        registryItem(StartupSource::registryRunCurrentUser, kHkcuRun, gone),
        registryItem(StartupSource::registryRunWow6432, kHklmRun, both32),
    });

    EXPECT_EQ(report, (CleanReport{0, 2, {}}));
    EXPECT_EQ(test::RunValues::read(RegRoot::hkcu, kRun, gone), "<missing>");
    EXPECT_EQ(test::RunValues::read(RegRoot::hkcu, kRun, kept), "k.exe");
    EXPECT_EQ(test::RunValues::read(RegRoot::hklm, kRun, both32, RegView::v32), "<missing>");
    EXPECT_EQ(test::RunValues::read(RegRoot::hklm, kRun, both64), "64.exe");
}

TEST(StartupCleanerService, EveryItemNotRemovedBecomesOneFailureAndTheRestGoOn) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::RunValues values;
    test::TempDir dir;
    test::LogCapture log;
    const std::string last = values.setString(RegRoot::hkcu, kRun, "Last", "l.exe");
    const std::string folderLnk = dir.makeDir("Folder.lnk");
    dir.writeText("Folder.lnk/inside.txt", "keep me");
    const std::string protectedLnk = "C:\\Windows\\System32\\evil.lnk";
    StartupItem noPath = shortcutItem("");
    StartupItem otherRoot = registryItem(StartupSource::registryRunCurrentUser, "HKCR\\Run", "x");

    CleanReport report = StartupCleanerService::remove({
        registryItem(StartupSource::registryRunCurrentUser, kHkcuRun, values.prefix() + "NeverWritten"),
        otherRoot,
        noPath,
        shortcutItem(protectedLnk),
        shortcutItem(dir.join("missing.lnk")),
        shortcutItem(folderLnk),
        registryItem(StartupSource::registryRunCurrentUser, kHkcuRun, last),
    });

    EXPECT_EQ(report.itemsDeleted, 1);
    EXPECT_EQ(report.failures,
              (std::vector<CleanFailure>{
                  {kHkcuRun + "\\" + values.prefix() + "NeverWritten", RemovalOutcome::valueDeleteFailed, ""},
                  {"HKCR\\Run\\x", RemovalOutcome::valueDeleteFailed, ""},
                  {noPath.id, RemovalOutcome::emptyShortcut, ""},
                  {protectedLnk, RemovalOutcome::protectedPath, ""},
                  {dir.join("missing.lnk"), RemovalOutcome::gone, ""},
                  {folderLnk, RemovalOutcome::notShortcut, ""},
              }));
    EXPECT_TRUE(log.contains("unknown reg root: HKCR\\Run", "StartupCleaner"));
    EXPECT_TRUE(std::filesystem::exists(toFsPath(folderLnk + "/inside.txt")));
    EXPECT_EQ(test::RunValues::read(RegRoot::hkcu, kRun, last), "<missing>");
    EXPECT_EQ(StartupCleanerService::remove({}), CleanReport::empty());
}

// The second shortcut guards against removing the folder, or more of it than the one file that was
// asked for.
TEST(StartupCleanerService, AShortcutLeavesItsFolderForTheRecycleBin) {
    test::TempDir dir;
    const std::string lnk = dir.writeText("Startup/App.lnk", "shortcut bytes");
    const std::string other = dir.writeText("Startup/Other.lnk", "stays");

    CleanReport report = StartupCleanerService::remove({shortcutItem(lnk)});

    EXPECT_EQ(report, (CleanReport{0, 1, {}}));
    EXPECT_FALSE(std::filesystem::exists(toFsPath(lnk)));
    EXPECT_TRUE(std::filesystem::exists(toFsPath(other)));
}

}  // namespace
}  // namespace kelvane
