/*
 * Checks the runner on Windows: a quoted line must survive the system's own splitting, and real
 * programs are run for their output, exit code and start error.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/process/process_runner.h"
#include "platform/process/system_commands.h"
#include "platform/system/wide_string.h"

namespace kelvane {
namespace {

TEST(ProcessRunnerWin32, QuotedCommandLineSplitsBackIntoTheSameArguments) {
    // CommandLineToArgvW reads the first argument by simpler rules, without escapes, so a plain
    // name stands there and the hard cases follow.
    const std::vector<std::string> argv{"prog",    "",         "two words",         "tab\there", "q\"uote",
                                        "trail\\", "sp ace\\", "\\\\server\\share", "中文 参数"};
    std::wstring line = platform::toWide(platform::ProcessRunner::windowsCommandLine(argv));
    int count = 0;
    LPWSTR* parsed = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(parsed, nullptr);
    std::vector<std::string> back;
    for (int i = 0; i < count; ++i) back.push_back(platform::toUtf8(parsed[i]));
    // The array and its strings are one block, freed once, after the copies are made.
    LocalFree(parsed);
    EXPECT_EQ(back, argv);
}

TEST(ProcessRunnerWin32, RunsCollectsOutputAndExitCode) {
    auto cmd = platform::dnsFlushCommand().program;  // the system's cmd.exe
    // cmd's echo would print a space before && as part of its text.
    auto r = platform::realProcessRunner().run(cmd, {"/c", "echo out&& exit 3"});
    EXPECT_FALSE(r.startError);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "out\r\n");
}

TEST(ProcessRunnerWin32, ProgramThatCannotStartGivesTheOsMessage) {
    auto r = platform::realProcessRunner().run("C:\\no\\such\\program.exe", {});
    ASSERT_TRUE(r.startError);
    EXPECT_FALSE(r.startError->empty());
}

}  // namespace
}  // namespace kelvane
