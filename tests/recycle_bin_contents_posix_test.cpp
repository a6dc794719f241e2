/*
 * Points XDG_DATA_HOME at a temporary folder and takes one trash through its states: absent,
 * filled, measured, emptied and measured again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/utils/path_text.h"
#include "platform/recycle_bin/recycle_bin_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(FreedesktopTrash, MeasuresAndEmptiesTheUsersTrash) {
    test::TempDir tmp;
    test::ScopedEnv env{{"XDG_DATA_HOME", tmp.path()}};
    auto& bin = platform::realRecycleBinContents();
    EXPECT_EQ(bin.query().status, 0);  // no Trash folder yet: an empty bin
    EXPECT_EQ(bin.query().itemCount, 0);

    tmp.writeFile("Trash/files/a.txt", 100);
    tmp.writeFile("Trash/files/folder/b.bin", 20);
    tmp.writeFile("Trash/files/folder/c.bin", 3);
    tmp.writeText("Trash/info/a.txt.trashinfo", "[Trash Info]\n");
    tmp.writeText("Trash/info/folder.trashinfo", "[Trash Info]\n");
    std::string outside = tmp.writeFile("elsewhere/keep.txt", 7);
    // The link leads out of the trash. Following it would add the 7 bytes of keep.txt to the size,
    // or delete that file when the trash is emptied.
    fs::create_symlink(toFsPath(tmp.join("elsewhere")), toFsPath(tmp.join("Trash/files/link")));

    platform::RecycleBinQuery q = bin.query();
    EXPECT_EQ(q.status, 0);
    EXPECT_EQ(q.itemCount, 3);
    // 100 + 20 + 3 bytes: files inside a trashed folder count, the info files do not.
    EXPECT_EQ(q.size, 123);

    EXPECT_EQ(bin.empty(), 0);
    EXPECT_TRUE(fs::is_empty(toFsPath(tmp.join("Trash/files"))));
    EXPECT_TRUE(fs::is_empty(toFsPath(tmp.join("Trash/info"))));
    EXPECT_TRUE(fs::exists(toFsPath(outside)));  // a trashed link is removed, not followed
    EXPECT_EQ(bin.query().itemCount, 0);
}

}  // namespace
}  // namespace kelvane
