/*
 * Checks on real Windows files that one held open is reported as in use, with the system's
 * message, while the next item in the list is still deleted.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "core/utils/path_text.h"
#include "platform/system/wide_string.h"
#include "data/services/cleaner_service.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

TEST(CleanerServiceWin32, FileHeldOpenByAnotherProgramIsInUseWithTheOsMessage) {
    test::TempDir tmp;
    std::string locked = tmp.writeFile("locked.tmp", 5);
    std::string free = tmp.writeFile("free.tmp", 6);
    // Opened without FILE_SHARE_DELETE, as a running program holds its files.
    HANDLE h = CreateFileW(platform::toWide(locked).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the open handle nothing would block the deletion, so the test stops here.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    test::LogCapture log;
    CleanReport r = CleanerService().deleteItems({{locked, 5, false, false, {}}, {free, 6, false, false, {}}});
    // Closed before the checks, as a failing ASSERT returns early and would leave the file locked
    // when the temporary folder is cleaned up.
    CloseHandle(h);
    EXPECT_EQ(r.itemsDeleted, 1);
    EXPECT_EQ(r.bytesFreed, 6);
    // Guards the failures[0] reads below.
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0].path, locked);
    EXPECT_EQ(r.failures[0].outcome, RemovalOutcome::inUse);
    // The message comes from Windows in the system's language, so it is looked up instead of
    // written out.
    EXPECT_EQ(r.failures[0].detail, platform::win32ErrorMessage(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(std::filesystem::exists(toFsPath(locked)));
    EXPECT_TRUE(log.contains("[junk] in-use: " + locked, "Removal"));
}

}  // namespace
}  // namespace kelvane
