#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "data/scanners/disk_treemap_scanner.h"
#include "support/forwarding_file_system.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// Swaps one folder for a link to another the moment the walk is about to
// open it, after its parent has been listed.
class SwapOnOpen : public test::ForwardingFileSystem {
public:
    SwapOnOpen(std::string folder, std::string target) : _folder(std::move(folder)), _target(std::move(target)) {}

    std::unique_ptr<platform::OpenFolder> openSubfolder(const platform::OpenFolder* parent, std::string_view name,
                                                        const std::string& path, const FileIdentity& listed) override {
        if (path == _folder) {
            EXPECT_EQ(std::rename(_folder.c_str(), (_folder + ".old").c_str()), 0);
            EXPECT_EQ(::symlink(_target.c_str(), _folder.c_str()), 0);
        }
        return ForwardingFileSystem::openSubfolder(parent, name, path, listed);
    }

private:
    std::string _folder;
    std::string _target;
};

TEST(DiskTreemapScannerPosix, AFolderSwappedForALinkAfterItsParentWasListedIsNotWalked) {
    test::TempDir tmp;
    tmp.writeFile("outside/big.bin", 500000);
    tmp.writeFile("root/own.bin", 7);
    tmp.writeFile("root/sub/inner.bin", 3);
    SwapOnOpen fs(tmp.join("root/sub"), tmp.join("outside"));
    auto node = DiskTreemapScanner(6, fs, 1).scan(tmp.join("root"), [](const DiskScanProgress&) {});
    ASSERT_TRUE(node);
    EXPECT_EQ(node->size, 7);
}

// Deeper than the walk holds folders open: the levels past that are opened
// by their whole path and still counted, with every thread count.
TEST(DiskTreemapScannerPosix, CountsATreeDeeperThanTheFoldersItHoldsOpen) {
    test::TempDir tmp;
    std::string relative = "root";
    for (int level = 0; level < 300; ++level) {
        relative += "/d";
        tmp.writeFile(relative + "/f", 2);
    }
    for (unsigned threads : {1u, 2u, 4u}) {
        auto node = DiskTreemapScanner(3, platform::realFileSystem(), threads)
                        .scan(tmp.join("root"), [](const DiskScanProgress&) {});
        ASSERT_TRUE(node);
        EXPECT_EQ(node->size, 600) << threads << " threads";
    }
}

TEST(DiskTreemapScannerPosix, HardLinksOnDiskAreCountedOnce) {
    test::TempDir tmp;
    tmp.writeFile("a/data.bin", 9000);
    tmp.makeDir("b");
    ASSERT_EQ(::link(tmp.join("a/data.bin").c_str(), tmp.join("b/data.bin").c_str()), 0);
    auto node = DiskTreemapScanner(6, platform::realFileSystem(), 1).scan(tmp.path(), [](const DiskScanProgress&) {});
    ASSERT_TRUE(node);
    EXPECT_EQ(node->size, 9000);
}

}  // namespace
}  // namespace kelvane
