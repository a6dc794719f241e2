/*
 * Has the Windows shell start reg.exe as if it were an uninstaller and reads back the value it
 * writes, which shows that the program ran and how its arguments reached it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/registry/reg_key.h"
#include "data/services/uninstaller_service.h"
#include "support/log_capture.h"
#include "support/registry_sandbox.h"

namespace kelvane {
namespace {
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;

TEST(UninstallerServiceWindows, ShellStartsARealProgramWithItsArguments) {
    test::RegistrySandbox box(RegRoot::hkcu);
    // The test never creates "Launched" itself, so finding it means reg.exe ran. It lies below the
    // sandbox key and is deleted along with it.
    std::string key = "HKCU\\" + box.subPath("Launched");
    test::LogCapture log;
    InstalledProgram program{
        .name = "Demo",
        .uninstallString = "C:\\windows\\system32\\reg.exe add \"" + key + "\" /v Arg /d \"a b\" /f",
    };
    ASSERT_TRUE(UninstallerService::launch(program));
    EXPECT_TRUE(log.contains("started uninstaller: C:\\windows\\system32\\reg.exe add", "Uninstaller"));

    // The shell does not wait; reg.exe writes the value when it has run.
    std::optional<std::string> written;
    // Ends as soon as the value can be read, or after about 10 seconds (200 x 50 ms).
    for (int i = 0; i < 200 && !written; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (auto launched = RegKey::open(RegRoot::hkcu, box.subPath("Launched"), RegView::v64)) {
            written = launched->readString("Arg");
        }
    }
    // The blank survives only if the quoted "a b" arrived as one argument.
    EXPECT_EQ(written, "a b");
}

}  // namespace
}  // namespace kelvane
