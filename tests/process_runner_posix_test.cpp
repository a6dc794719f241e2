/*
 * Runs real programs through realProcessRunner() and checks the collected output, the exit code
 * and the start error.
 */
#include <gtest/gtest.h>

#include "platform/process/process_runner.h"

namespace kelvane {
namespace {

TEST(ProcessRunnerPosix, RunsWithoutShellCollectsOutputAndExitCode) {
    auto r = platform::realProcessRunner().run("sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_FALSE(r.startError);
    EXPECT_EQ(r.exitCode, 3);
    // What the script writes to stderr lands in the same output, in the order written.
    EXPECT_EQ(r.output, "out\nerr\n");

    // Arguments reach the program as they are, shell characters included.
    r = platform::realProcessRunner().run("printf", {"%s|", "a b", "$HOME;ls", ""});
    // printf repeats its format for each argument, so the empty one leaves a bar of its own.
    EXPECT_EQ(r.output, "a b|$HOME;ls||");
    EXPECT_EQ(r.exitCode, 0);
}

TEST(ProcessRunnerPosix, ProgramThatCannotStartGivesTheOsMessage) {
    auto r = platform::realProcessRunner().run("kelvane-no-such-program", {});
    EXPECT_EQ(r.startError, "No such file or directory");
}

}  // namespace
}  // namespace kelvane
