#include <gtest/gtest.h>

#include "data/scanners/disk_treemap_scanner.h"

namespace kelvane {
namespace {

TEST(DiskTreemapScannerWin32, DriveRootIsItsOwnName) {
    EXPECT_EQ(DiskTreemapScanner::_basenameOrDrive("D:\\"), "D:\\");
    EXPECT_EQ(DiskTreemapScanner::_basenameOrDrive("D:"), "D:");
    EXPECT_EQ(DiskTreemapScanner::_basenameOrDrive("D:\\Games\\"), "Games");
    EXPECT_EQ(DiskTreemapScanner::_basenameOrDrive("D:/Games"), "Games");
}

}  // namespace
}  // namespace kelvane
