/*
 * Runs the four scanners that walk folders for junk (temporary files, logs, thumbnails, browser
 * caches) against a fake file system. `collect` drains a scan into parallel lists of paths and
 * sizes plus the error the scan ended with, and checks on the way that each item is a plain file.
 * The temp scanner stands in for the behaviour of the walk itself: links, unreadable folders and
 * stopping. The others are tested for what they pick, and the last test covers cleaning.
 */
#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "data/scanners/browser_cache_scanner.h"
#include "data/scanners/temp_files_scanner.h"
#include "data/scanners/thumbnail_cache_scanner.h"
#include "data/scanners/windows_logs_scanner.h"
#include "support/fake_file_system.h"
#include "support/native_path.h"
#include "support/log_capture.h"

namespace kelvane {
namespace {

// Junk roots must be absolute, which on Windows takes a drive.
std::string p(std::string s) { return test::nativePath(kPathSeparator == '\\' ? "C:" + s : s); }

// What one scan delivered, in order: `paths[i]` and `sizes[i]` belong to the same item.
struct Streamed {
    std::vector<std::string> paths;
    std::vector<std::int64_t> sizes;
    // Set when the scan as a whole failed. Folders skipped on the way don't show here but in
    // `unreadableFolders()`.
    ScanError error;
};

Streamed collect(JunkScanner& scanner) {
    Streamed s;
    s.error = scanner.scan([&](const JunkItem& item) {
        // These hold for each item of each scanner collected here: folders are walked but not
        // delivered themselves.
        EXPECT_FALSE(item.isDirectory);
        EXPECT_FALSE(item.isVirtual);
        EXPECT_FALSE(item.note.has_value());
        s.paths.push_back(item.path);
        s.sizes.push_back(item.size);
    });
    return s;
}

// Covers the roots a caller may pass as well: an empty string and an absent folder are passed over
// without an error.
TEST(DirectoryJunkScanners, TempScannerStreamsRegularFilesOfEveryRootAndNeverFollowsLinks) {
    test::FakeFileSystem fs;
    fs.addFile(p("/u/temp/a.tmp"), 10);
    fs.addDir(p("/u/temp/sub"));
    fs.addFile(p("/u/temp/sub/b.tmp"), 20);
    fs.addLink(p("/u/temp/link"));
    // Would be delivered with size 99 if the walk went through the link, and cleaning would then
    // delete a file outside the junk folder.
    fs.addFile(p("/u/temp/link/precious.doc"), 99);  // what the link points at
    fs.addFile(p("/w/temp/c.tmp"), 30);
    TempFilesScanner scanner({p("/u/temp"), "", p("/absent"), p("/w/temp"), p("/w/temp")}, fs);
    EXPECT_EQ(scanner.type(), JunkCategoryType::tempFiles);
    Streamed s = collect(scanner);
    EXPECT_FALSE(s.error);
    // A root listed twice delivers its files twice.
    EXPECT_EQ(s.paths, (std::vector<std::string>{p("/u/temp/a.tmp"), p("/u/temp/sub/b.tmp"), p("/w/temp/c.tmp"),
                                                 p("/w/temp/c.tmp")}));
    EXPECT_EQ(s.sizes, (std::vector<std::int64_t>{10, 20, 30, 30}));
}

// Ending the walk at the first unreadable folder would leave every file
// listed after it silently uncounted and uncleaned.
TEST(DirectoryJunkScanners, UnreadableFolderIsSkippedCountedAndTheWalkGoesOn) {
    test::FakeFileSystem fs;
    fs.addFile(p("/u/temp/a.tmp"), 1);
    // Added between two files of the same folder, so the walk has to get past it to reach z.tmp.
    fs.failListing(p("/u/temp/locked"), "Access is denied.");
    fs.addFile(p("/u/temp/z.tmp"), 2);
    fs.failListing(p("/u/temp/sub/locked2"), "Access is denied.");
    fs.addFile(p("/u/temp/sub/y.tmp"), 5);
    fs.addFile(p("/w/temp/gone.tmp"), 3);
    // The file is still listed but can't be examined any more, as when another program deletes it
    // during the scan. It is logged and skipped, and it doesn't count as an unreadable folder.
    fs.vanish(p("/w/temp/gone.tmp"));
    fs.addFile(p("/w/temp/kept.tmp"), 4);
    test::LogCapture log;
    TempFilesScanner scanner({p("/u/temp"), p("/w/temp")}, fs);
    Streamed s = collect(scanner);
    EXPECT_FALSE(s.error);
    EXPECT_EQ(s.paths, (std::vector<std::string>{p("/u/temp/a.tmp"), p("/u/temp/z.tmp"), p("/u/temp/sub/y.tmp"),
                                                 p("/w/temp/kept.tmp")}));
    // Both locked folders count, the one directly under the root and the one a level deeper.
    EXPECT_EQ(scanner.unreadableFolders(), 2);
    EXPECT_TRUE(log.contains("list failed at " + p("/u/temp/locked") + ": Access is denied.", "Scanner"));
    EXPECT_TRUE(log.contains("list failed at " + p("/u/temp/sub/locked2") + ": Access is denied.", "Scanner"));
    EXPECT_TRUE(log.contains("stat skipped: " + p("/w/temp/gone.tmp") + " (No such file or directory)", "Scanner"));

    // Counted per scan, not summed over the scanner's life.
    TempFilesScanner({p("/w/temp")}, fs).scan([](const JunkItem&) {});
    EXPECT_EQ(TempFilesScanner({p("/w/temp")}, fs).unreadableFolders(), 0);
    // A second scan with the same scanner gives 2 again; a counter that was not reset would say 4.
    collect(scanner);
    EXPECT_EQ(scanner.unreadableFolders(), 2);
}

// The stop is requested from inside the callback for the first file. Neither its neighbour in the
// same folder nor the file in the next root may follow.
TEST(DirectoryJunkScanners, StopEndsTheStreamAfterTheCurrentItem) {
    test::FakeFileSystem fs;
    fs.addFile(p("/t/a"), 1);
    fs.addFile(p("/t/b"), 1);
    fs.addFile(p("/t2/c"), 1);
    TempFilesScanner scanner({p("/t"), p("/t2")}, fs);
    std::stop_source source;
    std::vector<std::string> seen;
    scanner.scan(
        [&](const JunkItem& item) {
            seen.push_back(item.path);
            source.request_stop();
        },
        source.get_token());
    EXPECT_EQ(seen, (std::vector<std::string>{p("/t/a")}));
}

// Only the last extension counts, so "report.log.txt" is a text file, and a file named just "dmp"
// has no extension at all.
TEST(DirectoryJunkScanners, LogsScannerPicksByLowerCasedExtension) {
    struct Case {
        const char* path;
        bool taken;
    };
    const Case cases[] = {
        {"C:\\Windows\\Logs\\setupact.LOG", true}, {"C:\\Windows\\Logs\\report.log.txt", false},
        {"C:\\Windows\\Logs\\m.dmp", true},        {"C:\\Windows\\Logs\\trace.ETL", true},
        {"C:\\Windows\\Logs\\app.evtx", true},     {"C:\\Windows\\Logs\\pkg.cab", true},
        {"C:\\Windows\\Logs\\setup.old", true},    {"C:\\Windows\\Logs\\dmp", false},
        {"C:\\Windows\\Logs\\readme.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowsLogsScanner::isLogFile(c.path), c.taken) << c.path;

    test::FakeFileSystem fs;
    fs.addFile(p("/win/Logs/CBS/CBS.log"), 5);
    fs.addFile(p("/win/Logs/CBS/notes.txt"), 6);
    fs.addFile(p("/win/Panther/setupact.LOG"), 7);
    // The third root was never created; it adds nothing and doesn't disturb the other two.
    WindowsLogsScanner scanner({p("/win/Logs"), p("/win/Panther"), p("/win/SoftwareDistribution/Download")}, fs);
    EXPECT_EQ(collect(scanner).paths,
              (std::vector<std::string>{p("/win/Logs/CBS/CBS.log"), p("/win/Panther/setupact.LOG")}));
}

// The name must begin with "thumbcache_" or "iconcache_" in any case. "thumbcache.db" lacks the
// underscore, and "my_iconcache_1.db" has the right words in the wrong place.
TEST(DirectoryJunkScanners, ThumbnailScannerPicksCacheDatabasesByName) {
    struct Case {
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {"ThumbCache_32.db", true}, {"iconcache_16.db", true},    {"thumbs.db", false},
        {"thumbcache.db", false},   {"my_iconcache_1.db", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ThumbnailCacheScanner::isCacheFile(c.name), c.taken) << c.name;

    test::FakeFileSystem fs;
    fs.addFile(p("/local/Explorer/thumbcache_idx.db"), 8);
    fs.addFile(p("/local/Explorer/thumbs.db"), 9);
    ThumbnailCacheScanner scanner({p("/local/Explorer")}, fs);
    EXPECT_EQ(collect(scanner).paths, (std::vector<std::string>{p("/local/Explorer/thumbcache_idx.db")}));
}

// The Profiles folder is not walked like the fixed caches: only the cache2 folder inside each
// profile is. So profiles.ini is not delivered, a profile without cache2 adds nothing, and a
// linked profile is left alone even though it has a cache2.
TEST(DirectoryJunkScanners, BrowserScannerWalksFixedCachesAndEveryFirefoxProfileWithCache2) {
    test::FakeFileSystem fs;
    fs.addFile(p("/l/Chrome/Cache/data_1"), 11);
    fs.addFile(p("/l/Firefox/Profiles/a.default/cache2/entries/E1"), 12);
    fs.addDir(p("/l/Firefox/Profiles/b.nocache/storage"));
    fs.addFile(p("/l/Firefox/Profiles/profiles.ini"), 13);
    fs.addLink(p("/l/Firefox/Profiles/linked"));
    fs.addFile(p("/l/Firefox/Profiles/linked/cache2/E2"), 14);
    // The Edge folder doesn't exist, as for a browser that is not installed, and this is no error.
    BrowserCacheScanner scanner({p("/l/Chrome/Cache"), p("/l/Edge/Cache"), p("/l/Firefox/Profiles")}, fs);
    EXPECT_EQ(scanner.type(), JunkCategoryType::browserCache);
    Streamed s = collect(scanner);
    EXPECT_FALSE(s.error);
    EXPECT_EQ(s.paths, (std::vector<std::string>{p("/l/Chrome/Cache/data_1"),
                                                 p("/l/Firefox/Profiles/a.default/cache2/entries/E1")}));
}

// Unlike a locked folder met during a walk, an unlistable Profiles folder fails the whole scan.
TEST(DirectoryJunkScanners, BrowserScannerEndsWithErrorWhenProfilesCannotBeListed) {
    test::FakeFileSystem fs;
    fs.addFile(p("/l/Chrome/Cache/data_1"), 11);
    fs.failListing(p("/l/Firefox/Profiles"), "Access is denied.");
    BrowserCacheScanner scanner({p("/l/Chrome/Cache"), p("/l/Firefox/Profiles")}, fs);
    Streamed s = collect(scanner);
    // Not even the Chrome file is delivered, although its folder is readable and comes first: the
    // profiles are listed before the first item is streamed.
    EXPECT_TRUE(s.paths.empty());
    EXPECT_EQ(s.error,
              (Message{"scan.list-failed", {{"path", p("/l/Firefox/Profiles")}, {"detail", "Access is denied."}}}));
}

TEST(DirectoryJunkScanners, CleanDeletesThroughTheGuard) {
    test::FakeFileSystem fs;
    fs.addFile(p("/t/a.tmp"), 4);
    TempFilesScanner scanner({p("/t")}, fs);
    // The second item lies outside the scanner's root and in a protected system folder. Its one
    // byte is not added to the 4 bytes of a.tmp, and it is reported as a failure without stopping
    // the rest.
    CleanReport r =
        scanner.clean({{p("/t/a.tmp"), 4, false, false, {}}, {"C:\\Windows\\System32\\x.dll", 1, false, false, {}}});
    EXPECT_EQ(r, (CleanReport{4, 1, {{"C:\\Windows\\System32\\x.dll", RemovalOutcome::protectedPath, ""}}}));
    // Cleaning nothing is allowed and gives the empty report.
    EXPECT_EQ(scanner.clean({}), CleanReport::empty());
}

}  // namespace
}  // namespace kelvane
