/*
 * Checks how a list of junk items is removed and reported. The CleanerService tests run on a
 * FakeFileSystem that records removal requests and can be told to refuse one, so both the report
 * and the calls behind it can be compared. The last test bypasses the service and calls the real
 * file system's removeFile in a temporary folder, to check the statuses it gives back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "data/services/cleaner_service.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// Builds an ordinary file item and leaves its identity at the default. Such an item is still
// deleted below, so a missing identity is not taken for a replaced file.
JunkItem file(const std::string& path, std::int64_t size) { return {path, size, false, false, {}}; }

TEST(CleanerService, DeletesFilesAndCountsScanTimeSizes) {
    test::FakeFileSystem fs;
    fs.addFile("C:\\Temp\\a.tmp", 10);
    fs.addFile("C:\\Temp\\b.tmp", 999);  // grew after the scan saw 20 bytes
    fs.addFile("C:\\Temp\\c.tmp", 30);
    CleanReport r = CleanerService(fs).deleteItems(
        {file("C:\\Temp\\a.tmp", 10), file("C:\\Temp\\b.tmp", 20), file("C:\\Temp\\c.tmp", 30)});
    // The sum is 10 + 20 + 30 = 60: b.tmp counts with the 20 bytes the item carries, not the 999
    // it has now.
    EXPECT_EQ(r, (CleanReport{60, 3, {}}));
    EXPECT_FALSE(fs.directoryExists("C:\\Temp\\a.tmp"));
    EXPECT_EQ(fs.removeRequests.size(), 3u);
}

TEST(CleanerService, SkipsVirtualItemsAndVanishedFilesAndReportsRefusals) {
    // Must be in place before deleteItems runs, since the profile is what makes Ann's Documents a
    // protected folder.
    test::ScopedEnv env{{"USERPROFILE", "C:\\Users\\Ann"}};
    test::FakeFileSystem fs;
    fs.addFile("C:\\Temp\\locked.tmp", 5);
    fs.addFile("C:\\Temp\\ok.tmp", 7);
    fs.addFile("C:\\Windows\\System32\\drivers\\x.sys", 3);
    fs.addFile("C:\\Users\\Ann\\Documents\\cv.doc", 4);
    fs.addDir("C:\\Temp\\now-a-folder");
    fs.failRemoval("C:\\Temp\\locked.tmp",
                   "The process cannot access the file because it is being used by another process.");
    test::LogCapture log;
    // One item for each way through the service: virtual, protected by system folder, vanished,
    // turned into a folder, refused by the system, protected by profile, and removable.
    CleanReport r = CleanerService(fs).deleteItems({
        {"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}},
        file("C:\\Windows\\System32\\drivers\\x.sys", 3),
        file("C:\\Temp\\gone.tmp", 8),
        file("C:\\Temp\\now-a-folder", 9),
        file("C:\\Temp\\locked.tmp", 5),
        file("C:\\Users\\Ann\\Documents\\cv.doc", 4),
        file("C:\\Temp\\ok.tmp", 7),
    });
    // Only ok.tmp adds its 7 bytes. The virtual item, gone.tmp and now-a-folder count neither as
    // deleted nor as failures.
    EXPECT_EQ(r.bytesFreed, 7);
    EXPECT_EQ(r.itemsDeleted, 1);
    // Failures keep the order of the items, and only the system's refusal carries a detail text.
    EXPECT_EQ(r.failures, (std::vector<CleanFailure>{
                              {"C:\\Windows\\System32\\drivers\\x.sys", RemovalOutcome::protectedPath, ""},
                              {"C:\\Temp\\locked.tmp", RemovalOutcome::osError,
                               "The process cannot access the file because it is being used by another process."},
                              {"C:\\Users\\Ann\\Documents\\cv.doc", RemovalOutcome::protectedPath, ""},
                          }));
    // The guard's refusals never reach the file system.
    EXPECT_EQ(fs.removeRequests, (std::vector<std::string>{"C:\\Temp\\gone.tmp", "C:\\Temp\\now-a-folder",
                                                           "C:\\Temp\\locked.tmp", "C:\\Temp\\ok.tmp"}));
    EXPECT_TRUE(log.contains("[junk] os-error: C:\\Temp\\locked.tmp (The process cannot access the file", "Removal"));
}

TEST(CleanerService, EmptyListGivesEmptyReport) {
    test::FakeFileSystem fs;
    // An empty list is a valid call and must not reach the file system.
    EXPECT_EQ(CleanerService(fs).deleteItems({}), CleanReport::empty());
    EXPECT_TRUE(fs.removeRequests.empty());
}

TEST(FileSystemRemoveFile, RemovesFilesOnlyAndTellsMissingApart) {
    test::TempDir tmp;
    std::string f = tmp.writeFile("a.tmp", 3);
    std::string dir = tmp.makeDir("sub");
    // Gives the folder some content, so the last check can tell that nothing inside it was
    // removed.
    tmp.writeFile("sub/inner.txt", 2);
    auto& fs = platform::realFileSystem();
    EXPECT_EQ(fs.removeFile(f, {}, {}).status, platform::RemoveStatus::removed);
    EXPECT_FALSE(std::filesystem::exists(toFsPath(f)));
    // Removing the same file again is reported as missing, not as an error, so a file that
    // vanished after the scan need not count as a failure.
    EXPECT_EQ(fs.removeFile(f, {}, {}).status, platform::RemoveStatus::missing);
    // Here the parent folders don't exist either, which has to give the same answer.
    EXPECT_EQ(fs.removeFile(tmp.join("no/such/file"), {}, {}).status, platform::RemoveStatus::missing);
    // A folder gets the status of a missing file: there is no file at that path to remove.
    EXPECT_EQ(fs.removeFile(dir, {}, {}).status, platform::RemoveStatus::missing);
    EXPECT_TRUE(std::filesystem::exists(toFsPath(tmp.join("sub/inner.txt"))));
}

}  // namespace
}  // namespace kelvane
