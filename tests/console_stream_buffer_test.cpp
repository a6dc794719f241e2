#include "cli/console_stream_buffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// A console takes characters: a flush that falls inside one (a progress
// line cut at a byte limit, a stream flushed after every write) must not
// hand it over in halves, which would show as two U+FFFD.
TEST(ConsoleStreamBuffer, HandsOverWholeCharactersOnly) {
    std::vector<std::string> writes;
    {
        ConsoleStreamBuffer buffer([&](std::string_view text) {
            writes.emplace_back(text);
            return true;
        });
        std::ostream out(&buffer);
        const std::string text = "D:\\报告.pdf \U0001F600\n";
        for (char byte : text) out.put(byte).flush();
    }
    std::string joined;
    for (const std::string& w : writes) {
        joined += w;
        // A split shows as a write that begins inside a character.
        EXPECT_NE(static_cast<unsigned char>(w.front()) & 0xC0, 0x80) << "a character split across writes";
    }
    EXPECT_EQ(joined, "D:\\报告.pdf \U0001F600\n");
    EXPECT_EQ(writes.back(), "\n");
}

TEST(ConsoleStreamBuffer, MalformedAndCutOffBytesStillReachTheConsole) {
    std::string seen;
    {
        ConsoleStreamBuffer buffer([&](std::string_view text) {
            seen += text;
            return true;
        });
        std::ostream out(&buffer);
        out << "a\x80\x80\x80\x80" << std::flush << "b\xE6\x8A";
    }
    EXPECT_EQ(seen,
              "a\x80\x80\x80\x80"
              "b\xE6\x8A");
}

TEST(ConsoleStreamBuffer, AFailedWriteFailsTheStream) {
    ConsoleStreamBuffer buffer([](std::string_view) { return false; });
    std::ostream out(&buffer);
    out << "x" << std::flush;
    EXPECT_TRUE(out.bad());
}

}  // namespace
}  // namespace kelvane
