/*
 * Checks two things particular to Windows: how a drive root is named, and that a folder replaced
 * by a link between the listing of its parent and its own opening is not followed. LinkOnOpen sits
 * between the scanner and the file system and makes that swap at the exact moment, with a link
 * whose target holds a 50000-byte file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/utils/path_text.h"
#include "data/scanners/disk_treemap_scanner.h"
#include "support/dir_link.h"
#include "support/forwarding_file_system.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(DiskTreemapScannerWin32, DriveRootIsItsOwnName) {
    // A drive root has no last component to cut out, so it is kept whole, with or without its
    // separator.
    EXPECT_EQ(DiskTreemapScanner::basenameOrDrive("D:\\"), "D:\\");
    EXPECT_EQ(DiskTreemapScanner::basenameOrDrive("D:"), "D:");
    EXPECT_EQ(DiskTreemapScanner::basenameOrDrive("D:\\Games\\"), "Games");
    EXPECT_EQ(DiskTreemapScanner::basenameOrDrive("D:/Games"), "Games");
}

// Puts the link in place the moment the walk is about to open `sub`, after
// its parent has been listed.
class LinkOnOpen : public test::ForwardingFileSystem {
public:
    LinkOnOpen(test::DirLink& link, std::string sub) : _link(link), _sub(std::move(sub)) {}

    std::unique_ptr<platform::OpenFolder> openSubfolder(const platform::OpenFolder* parent, std::string_view name,
                                                        const std::string& path, const FileIdentity& listed) override {
        if (path == _sub) {
            EXPECT_TRUE(_link.placeAt(_sub));
        }
        return ForwardingFileSystem::openSubfolder(parent, name, path, listed);
    }

private:
    test::DirLink& _link;
    std::string _sub;
};

TEST(DiskTreemapScannerWin32, AFolderSwappedForALinkAfterItsParentWasListedIsNotWalked) {
    test::DirLink link;
    if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
    const std::string behind = joinPath(link.canaryDir(), "disk-map.bin");
    std::ofstream(toFsPath(behind)) << std::string(50000, 'c');
    test::TempDir tmp;
    tmp.writeFile("root/own.bin", 7);
    tmp.writeFile("root/p/sub/inner.bin", 3);
    LinkOnOpen fs(link, tmp.join("root/p/sub"));
    auto node = DiskTreemapScanner(6, fs, 1).scan(tmp.join("root"), [](const DiskScanProgress&) {});
    // Link and file are removed before the ASSERT below, which returns from the test on failure
    // and would skip this clean-up.
    EXPECT_TRUE(link.takeBack());
    std::error_code ec;
    std::filesystem::remove(toFsPath(behind), ec);
    ASSERT_TRUE(node);
    // own.bin alone: neither the 50000 bytes behind the link nor the 3 of inner.bin are counted.
    EXPECT_EQ(node->size, 7);
}

}  // namespace
}  // namespace kelvane
