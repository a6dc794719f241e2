/*
 * Compares the command line that windowsCommandLine() builds from an argument list with the
 * expected text; no process is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process/process_runner.h"

namespace kelvane {
namespace {

TEST(ProcessRunner, QuotesWindowsArgumentsSoTheyComeBackUnchanged) {
    struct Case {
        std::vector<std::string> argv;
        const char* line;
    };
    // Backslashes double only before a quote, the closing one included. In a\\"b the two become
    // four, and a fifth escapes the quote.
    const Case cases[] = {
        {{"reg.exe", "export", "HKCU\\Software\\A"}, "reg.exe export HKCU\\Software\\A"},
        {{"a", ""}, "a \"\""},
        {{"C:\\Program Files\\x.exe", "two words"}, "\"C:\\Program Files\\x.exe\" \"two words\""},
        {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
        {{"C:\\dir with space\\"}, "\"C:\\dir with space\\\\\""},
        {{"a\\\\\"b"}, "\"a\\\\\\\\\\\"b\""},
        {{"x&del y"}, "\"x&del y\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ProcessRunner::windowsCommandLine(c.argv), c.line) << c.line;
    }
}

}  // namespace
}  // namespace kelvane
