/*
 * Compares two ways of reading an NTFS volume: the mft engine works on an image file directly,
 * while the walk engine goes through the same image mounted as a folder. Both engines feed the
 * disk map and the large-file search, and their trees, totals and file lists must agree. The
 * second test covers what happens when a folder offers no table to read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "data/scanners/disk_treemap_scanner.h"
#include "data/scanners/large_file_scanner.h"
#include "data/scanners/mft_scanner.h"
#include "support/log_capture.h"
#include "support/ntfs_images.h"

namespace kelvane {
namespace {

using Found = std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>;

// Cuts the root off each path, since the image and its mount have different ones, and sorts
// because the two engines need not deliver files in the same order.
Found found(const std::string& root, LargeFileScanner& scanner) {
    Found out;
    scanner.scan(root, [&](const LargeFileItem& item) {
        out.emplace_back(item.path.substr(root.size()), item.size, item.modified.time_since_epoch().count());
    });
    std::sort(out.begin(), out.end());
    return out;
}

// The oracle that settles what the table must show: the walk of the mounted
// image, as the disk map and the large-file search build it by default
// (six levels, at most 200 children, one thread so the first name of a
// hard-linked file met is the listing's first).
TEST(NtfsImagePosix, TheTableAndTheWalkOfTheMountedImageAgree) {
    test::NtfsImages images;
    // Without usable images the test is skipped with the reason, not failed.
    if (images.skipReason()) GTEST_SKIP() << *images.skipReason();
    for (const char* name : {"nested", "wide", "names", "hardlinks", "sparse", "compressed", "fragmented", "links"}) {
        SCOPED_TRACE(name);
        const std::string image = images.image(name);
        const std::string mount = images.mount(name);
        DiskTreemapScanner walk(6, platform::realFileSystem(), 1, ScanEngine::walk);
        std::vector<DiskScanProgress> walked;
        auto walkTree = walk.scan(mount, [&](const DiskScanProgress& p) { walked.push_back(p); });
        DiskTreemapScanner read(6, platform::realFileSystem(), 0, ScanEngine::mft);
        std::vector<DiskScanProgress> progress;
        auto readTree = read.scan(image, [&](const DiskScanProgress& p) { progress.push_back(p); });
        ASSERT_TRUE(walkTree);
        ASSERT_TRUE(readTree) << read.engineError();
        EXPECT_EQ(read.engineRan(), ScanEngine::mft);
        // The tree read from the image carries the image's path, so it is moved to the mount's
        // root before comparing.
        EXPECT_EQ(test::normalizedTree(test::rerooted(*readTree, image, mount)), test::normalizedTree(*walkTree));
        // The last progress report holds the final counts, so these must agree as well as the
        // trees.
        EXPECT_EQ(progress.back().entries, walked.back().entries);
        EXPECT_EQ(progress.back().bytes, walked.back().bytes);

        LargeFileScanner walkLarge(1, {}, 1000000, platform::realFileSystem(), ScanEngine::walk);
        LargeFileScanner readLarge(1, {}, 1000000, platform::realFileSystem(), ScanEngine::mft);
        EXPECT_EQ(found(image, readLarge), found(mount, walkLarge));
        EXPECT_EQ(readLarge.engineRan(), ScanEngine::mft);
    }
}

TEST(NtfsImagePosix, AskingForTheTableOfAFolderHereFailsWithAReason) {
    DiskTreemapScanner scanner(6, platform::realFileSystem(), 0, ScanEngine::mft);
    // Asked for explicitly, the table has no fallback: scan returns nothing and engineError says
    // why.
    EXPECT_FALSE(scanner.scan("/", [](const DiskScanProgress&) {}));
    EXPECT_FALSE(scanner.engineError().empty());
    // Automatic walks instead, and says why once.
    test::LogCapture log;
    DiskTreemapScanner automatic(1, platform::realFileSystem(), 0, ScanEngine::automatic);
    EXPECT_TRUE(automatic.scan("/proc/self", [](const DiskScanProgress&) {}));
    EXPECT_EQ(automatic.engineRan(), ScanEngine::walk);
    EXPECT_TRUE(automatic.engineError().empty());
    std::size_t why = 0;
    // Each matching log line adds 1, so a reason logged twice would fail the test just as a
    // missing one would.
    for (const auto& e : log.entries()) why += e.message.starts_with("walking /proc/self: ");
    EXPECT_EQ(why, 1u);
}

}  // namespace
}  // namespace kelvane
