// The freedesktop.org Trash that stands in for the Recycle Bin on Linux.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/utils/path_text.h"
#include "platform/recycle_bin/recycle_bin_move.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;

TEST(RecycleBinMovePosix, TrashKeepsTheItemWithItsOriginalPathAndDate) {
    test::TempDir dir;
    // Set before the first move, so both items land in a trash inside the temporary folder.
    test::ScopedEnv trashHome("XDG_DATA_HOME", dir.join("data"));
    std::string first = dir.writeText("a b/报告.txt", "one");
    ASSERT_TRUE(platform::shellMoveToRecycleBin(first, "T", false));
    std::string second = dir.writeText("报告.txt", "two");  // same name, another folder
    ASSERT_TRUE(platform::shellMoveToRecycleBin(second, "T", false));

    std::string trash = dir.join("data/Trash");
    EXPECT_EQ(test::readBytes(trash + "/files/报告.txt"), "one");
    // The name is taken, so .2 is added after the extension. The info file follows the new name,
    // while its Path line keeps the old one.
    EXPECT_EQ(test::readBytes(trash + "/files/报告.txt.2"), "two");
    std::string info = test::readBytes(trash + "/info/报告.txt.trashinfo");
    // rfind from position 0 tests for a prefix. Slashes stay, while the space and each UTF-8 byte
    // of the name are percent-encoded.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + dir.path() + "/a%20b/%E6%8A%A5%E5%91%8A.txt\nDeletionDate=", 0), 0u)
        << info;
    // 13 is the length of "DeletionDate=", 19 that of the time.
    EXPECT_EQ(info.size(), info.find("DeletionDate=") + 13 + 19 + 1);  // YYYY-MM-DDThh:mm:ss\n
    EXPECT_NE(test::readBytes(trash + "/info/报告.txt.2.trashinfo").find("/%E6%8A%A5%E5%91%8A.txt\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kelvane
