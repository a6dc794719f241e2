/*
 * Puts a recording script first on PATH, calls showInFolder and compares what the script was
 * given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/shell/show_in_folder.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// The opener runs in its own process, so its output is polled for up to 200 times 25 ms, about 5
// seconds. Waiting for the newline avoids taking a half-written line; a timeout gives an empty
// string.
std::string readWhenWritten(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find('\n') != std::string::npos) return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return {};
}

// The stand-in hands the item's folder, as one argument whatever its name
// holds, to the desktop's opener; a recording xdg-open takes its place.
TEST(ShowInFolderPosix, OpensTheFolderThatHoldsTheItem) {
    test::TempDir dir;
    const std::string record = dir.join("record.txt");
    const std::string opener = dir.join("xdg-open");
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file
        // still open for writing.
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << record << "'\n";
    }
    chmod(opener.c_str(), 0755);
    const char* before = std::getenv("PATH");
    const std::string path = before ? before : "";
    setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
    const bool started = platform::showInFolder(dir.join("a \"b\", c") + "/file.txt");
    // Restored before the assertion, which would leave the test early.
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(started);
    EXPECT_EQ(readWhenWritten(record), "1|" + dir.join("a \"b\", c") + "\n");
}

}  // namespace
}  // namespace kelvane
