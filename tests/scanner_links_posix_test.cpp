/*
 * Runs the large file, duplicate and disk map scanners over one real folder tree that holds a
 * single file and two symbolic links.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/scanners/disk_treemap_scanner.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/scanners/large_file_scanner.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// A real symbolic link to a folder of large, duplicated files: none of the
// three engines may see what is behind it.
TEST(ScannerLinksPosix, NoEngineFollowsALinkToAFolder) {
    test::TempDir tmp;
    tmp.writeFile("outside/big1.bin", 300000, 'b');
    tmp.writeFile("outside/big2.bin", 300000, 'b');
    std::string own = tmp.writeFile("root/own.bin", 200000, 'o');
    ASSERT_EQ(::symlink(tmp.join("outside").c_str(), tmp.join("root/link").c_str()), 0);
    // This link points to a file beside it: following it would list own.bin's content twice and
    // count its bytes twice.
    ASSERT_EQ(::symlink(own.c_str(), tmp.join("root/own-link.bin").c_str()), 0);
    const std::string root = tmp.join("root");

    std::vector<std::string> large;
    LargeFileScanner(1, {}).scan(root, [&](const LargeFileItem& i) { large.push_back(i.path); });
    EXPECT_EQ(large, std::vector<std::string>{own});

    // big1.bin and big2.bin hold the same bytes, so a walk through the link would report them as a
    // group.
    std::vector<DuplicateGroup> groups;
    DuplicateFileScanner(1).scan(
        {root}, [](const DuplicateScanProgress&) {}, [&](const DuplicateGroup& g) { groups.push_back(g); });
    EXPECT_TRUE(groups.empty());

    DiskTreemapScanner map(6);
    auto node = map.scan(root, [](const DiskScanProgress&) {});
    ASSERT_TRUE(node && node->children);
    // Behind the link lie another 600000 bytes; 200000 and one child mean neither link added size
    // or a node.
    EXPECT_EQ(node->size, 200000);
    EXPECT_EQ(node->children->size(), 1u);
}

}  // namespace
}  // namespace kelvane
