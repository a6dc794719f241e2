/*
 * Launches a real program, touch, through the uninstaller service and takes the files it creates
 * as proof of which arguments arrived.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/utils/path_text.h"
#include "data/services/uninstaller_service.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// The launched program runs on its own, so its file may appear late; this polls for about 5
// seconds (200 x 25 ms) before giving up.
bool waitFor(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(toFsPath(path))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

TEST(UninstallerServicePosix, StartsTheFileWithItsArgumentsWithoutAShell) {
    test::TempDir dir;
    std::string quoted = dir.join("a b.txt");
    std::string literal = dir.join("$HOME;x");
    test::LogCapture log;
    InstalledProgram program{
        .name = "Demo",
        .uninstallString = "\"/usr/bin/touch\" \"" + quoted + "\" " + literal,
    };
    EXPECT_TRUE(UninstallerService::launch(program));
    EXPECT_TRUE(waitFor(quoted));
    EXPECT_TRUE(waitFor(literal));  // no shell expanded or split it
    // The logged line has the program without its quotes but the arguments exactly as written.
    EXPECT_TRUE(log.contains("started uninstaller: /usr/bin/touch \"" + quoted + "\" " + literal, "Uninstaller"));
}

}  // namespace
}  // namespace kelvane
