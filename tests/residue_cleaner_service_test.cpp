/*
 * Runs ResidueCleanerService::clean on hand-made items and checks the report against the disk, the
 * registry sandbox and the recorded reg.exe runs, so a report that claims too much is caught.
 * Registry keys need an export under APPDATA before they go, while folders and shortcuts do not;
 * the tests steer this by pointing APPDATA at a temporary folder or at a plain file. A fake runner
 * stands in for reg.exe and records what it was asked to run. The last test calls regDeleteTree by
 * itself with paths it has to refuse.
 */
#include "data/services/residue_cleaner_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/utils/path_text.h"
#include "platform/registry/reg_key.h"
#include "support/fake_process_runner.h"
#include "support/log_capture.h"
#include "support/registry_sandbox.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// The path serves as id and target alike, and the size is whatever the test claims: the report
// adds up these numbers, not what the disk holds.
ResidueItem item(ResidueKind kind, const std::string& path, std::int64_t size) {
    return ResidueItem{path, "x", path, size, kind, ResidueConfidence::high, {"r"}, {{"e"}}};
}

TEST(ResidueCleanerService, FoldersAndShortcutsPassTheGuardAndNeedNoBackupSession) {
    test::TempDir dir;
    test::TempDir appData;
    test::ScopedEnv env{{"APPDATA", appData.path()}};
    const std::string folder = dir.makeDir("Leftover");
    dir.writeFile("Leftover/a.dat", 10);
    const std::string shortcut = dir.writeFile("Old.lnk", 5);
    const std::string missing = dir.join("Missing");
    const std::string system = "C:\\Windows\\System32\\Acme";
    test::FakeProcessRunner regExe;

    test::LogCapture log;
    ResidueCleanReport report = ResidueCleanerService::clean(
        {item(ResidueKind::fileDir, system, 1), item(ResidueKind::fileDir, folder, 100),
         item(ResidueKind::fileDir, missing, 7), item(ResidueKind::deadShortcut, shortcut, 5)},
        regExe);

    // 100 for the folder plus 5 for the shortcut make 105, though the folder's one file has 10
    // bytes. The sizes of the protected item (1) and the missing one (7) are left out, and both
    // appear as failures in list order.
    EXPECT_EQ(
        report,
        (ResidueCleanReport{
            {105, 2, {{system, RemovalOutcome::protectedPath, ""}, {missing, RemovalOutcome::gone, ""}}, false, 0, 105},
            std::nullopt}));
    EXPECT_FALSE(std::filesystem::exists(toFsPath(folder)));
    EXPECT_FALSE(std::filesystem::exists(toFsPath(shortcut)));
    EXPECT_TRUE(regExe.runs.empty());
    // A list without registry keys must not leave an empty backup folder behind.
    EXPECT_FALSE(std::filesystem::exists(toFsPath(joinPath(appData.path(), "Kelvane"))));
    EXPECT_EQ(ResidueCleanerService::clean({}, regExe), ResidueCleanReport::empty());
}

// A stop asked while an item is handled ends the clean after it: the rest
// are untouched and counted untried, and the progress says how far it came.
TEST(ResidueCleanerService, AStopEndsTheCleanAfterTheItemAtHand) {
    test::TempDir dir;
    test::TempDir appData;
    test::ScopedEnv env{{"APPDATA", appData.path()}};
    const std::string first = dir.makeDir("First"), second = dir.makeDir("Second");
    const std::string shortcut = dir.writeFile("Old.lnk", 5);
    test::FakeProcessRunner regExe;
    std::stop_source stop;
    std::vector<RemovalProgress> heard;
    const RemovalControl control{stop.get_token(), [&](const RemovalProgress& p) {
                                     heard.push_back(p);
                                     // Asked from inside the progress call for the first item, so
                                     // the stop is already set when the second would begin.
                                     stop.request_stop();
                                 }};

    ResidueCleanReport report =
        ResidueCleanerService::clean({item(ResidueKind::fileDir, first, 100), item(ResidueKind::fileDir, second, 20),
                                      item(ResidueKind::deadShortcut, shortcut, 5)},
                                     regExe, control);

    // Items left untried are counted (2) but are not failures, so that list stays empty.
    EXPECT_EQ(report, (ResidueCleanReport{{100, 1, {}, true, 2, 100}, std::nullopt}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].done, 1u);
    EXPECT_EQ(heard[0].total, 3u);
    EXPECT_EQ(heard[0].bytesDone, 100);
    // The total covers the whole list, 100 + 20 + 5, not just the items reached.
    EXPECT_EQ(heard[0].bytesTotal, 125);
    EXPECT_FALSE(std::filesystem::exists(toFsPath(first)));
    EXPECT_TRUE(std::filesystem::exists(toFsPath(second)));
    EXPECT_TRUE(std::filesystem::exists(toFsPath(shortcut)));
}

TEST(ResidueCleanerService, WithoutABackupSessionNoKeyIsTouchedButFoldersStillGo) {
    test::TempDir dir;
    // APPDATA names a plain file here, so no folder can be made beneath it and the backup session
    // cannot open.
    test::ScopedEnv env{{"APPDATA", dir.writeText("not-a-folder", "x")}};
    const std::string folder = dir.makeDir("Leftover");
    test::FakeProcessRunner regExe;

    test::LogCapture log;
    ResidueCleanReport report = ResidueCleanerService::clean(
        {item(ResidueKind::registryKey, "HKCU\\SOFTWARE\\Acme", 300),
         item(ResidueKind::registryKey, "HKLM\\SOFTWARE\\Classes\\Acme", 300), item(ResidueKind::fileDir, folder, 4)},
        regExe);

    // The HKLM key gets protectedKey and not noBackup: a key the guard refuses is reported as such
    // even when no session could be opened. The bytes are the folder's 4, with nothing from the
    // two keys of 300.
    EXPECT_EQ(report, (ResidueCleanReport{{4,
                                           1,
                                           {{"HKCU\\SOFTWARE\\Acme", RemovalOutcome::noBackup, ""},
                                            {"HKLM\\SOFTWARE\\Classes\\Acme", RemovalOutcome::protectedKey, ""}},
                                           false,
                                           0,
                                           4},
                                          std::nullopt}));
    EXPECT_TRUE(regExe.runs.empty());
    EXPECT_TRUE(log.contains("open backup session failed", "ResidueCleaner"));
}

// reg.exe claiming success proves nothing: the key goes only on a backup
// that is there to import again.
TEST(ResidueCleanerService, AKeyStaysWhenItsExportLeftNoBackup) {
    test::RegistrySandbox leftover(platform::RegRoot::hkcu);
    leftover.setString("", "Path", "C:\\Old Tool");
    // Nine characters is the length of "Software\", which gives way to the upper-case form used in
    // residue paths.
    const std::string key = "HKCU\\SOFTWARE\\" + leftover.subPath().substr(9);
    test::TempDir appData;
    test::ScopedEnv env{{"APPDATA", appData.path()}};
    test::FakeProcessRunner regExe;  // exits 0 and writes nothing

    test::LogCapture log;
    ResidueCleanReport report = ResidueCleanerService::clean({item(ResidueKind::registryKey, key, 300)}, regExe);

    EXPECT_EQ(report.itemsDeleted, 0);
    EXPECT_EQ(report.failures, (std::vector<CleanFailure>{{key, RemovalOutcome::backupFailed, ""}}));
    // One run, the export: it is not repeated, and no second command follows it.
    ASSERT_EQ(regExe.runs.size(), 1u);
    EXPECT_TRUE(platform::RegKey::open(platform::RegRoot::hkcu, leftover.subPath(), platform::RegView::v64));
}

TEST(ResidueCleanerService, TreeDeleteRefusesPathsWithoutAChildToDelete) {
    test::LogCapture log;
    // The first and last end in an empty name, the second has no parent key between root and
    // child, and the third starts at a root that is not known.
    for (const char* path : {"HKCU\\SOFTWARE\\", "HKCU\\Acme", "HKU\\S-1-5\\Software\\Acme", "HKCU\\"}) {
        EXPECT_FALSE(ResidueCleanerService::regDeleteTree(path)) << path;
    }
    EXPECT_TRUE(log.contains("unknown registry root: HKU\\S-1-5\\Software\\Acme", "ResidueCleaner"));
}

}  // namespace
}  // namespace kelvane
