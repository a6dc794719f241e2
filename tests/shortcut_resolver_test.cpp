/*
 * Checks two ways of reading .lnk files against the same fixtures. ShortcutResolver goes through
 * COM, so its calls run inside runCoInitialized, and it reports a failed load as a debug line.
 * ShellLinkReader parses the raw bytes and is also fed cut and altered copies, which it must
 * refuse with an empty result. The put and get helpers write and read the little-endian fields for
 * those copies.
 */
#include "platform/shell/shortcut_resolver.h"

#include <gtest/gtest.h>

#include "platform/shell/shell_link_reader.h"
#include "support/lnk_fixtures.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {
using platform::ShellLinkReader;
using platform::ShortcutResolver;

std::string fixtureBytes(const test::LnkFixture& fixture) {
    return test::readBytes(test::testDataPath("lnk/" + fixture.file));
}

TEST(ShortcutResolver, ResolvesTheCheckedInShortcutsSavedByTheShell) {
    ShortcutResolver::runCoInitialized([] {
        for (const auto& fixture : test::lnkFixtures()) {
            // The other fixtures carry an added environment block, which Wine's shell ignores: it
            // answers the expanded path, not the stored one.
            if (!fixture.savedByShell) continue;
            auto info = ShortcutResolver::resolve(test::testDataPath("lnk/" + fixture.file));
            // A failed ASSERT returns from the lambda only, which skips the remaining fixtures.
            ASSERT_TRUE(info) << fixture.file;
            EXPECT_EQ(*info, fixture.stored) << fixture.file;
        }
    });
}

TEST(ShortcutResolver, WhatIsNotAShortcutGivesNullAndADebugLine) {
    test::TempDir dir;
    struct Case {
        std::string path;
        std::string hresult;
    };
    // The log prints the HRESULT as a signed decimal: 0x80004005 becomes -2147467259 and
    // 0x80070002 becomes -2147024894.
    const Case cases[] = {
        {dir.writeText("x.lnk", "just some text\r\n"), "-2147467259"},  // E_FAIL
        {dir.writeText("empty.lnk", ""), "-2147467259"},
        {dir.join("missing.lnk"), "-2147024894"},    // file not found
        {dir.makeDir("folder.lnk"), "-2147024891"},  // access denied
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of exactly one entry meaningful.
        test::LogCapture log;
        auto info = ShortcutResolver::runCoInitialized([&] { return ShortcutResolver::resolve(c.path); });
        EXPECT_FALSE(info) << c.path;
        ASSERT_EQ(log.entries().size(), 1u) << c.path;
        EXPECT_EQ(log.entries()[0].message, "IPersistFile.Load failed hr=" + c.hresult + " (" + c.path + ")");
        EXPECT_EQ(log.entries()[0].tag, "Shortcut");
        EXPECT_EQ(log.entries()[0].severity, logSeverity(LogLevel::debug));
    }
}

TEST(ShortcutResolver, CoInitializedBodyGivesItsResultAndPassesItsException) {
    EXPECT_EQ(ShortcutResolver::runCoInitialized([] { return std::string("done"); }), "done");
    EXPECT_THROW(ShortcutResolver::runCoInitialized([]() -> int { throw std::out_of_range("x"); }), std::out_of_range);
}

TEST(ShellLinkReader, ReadsEveryFixtureIncludingTheUnexpandedEnvironmentTarget) {
    for (const auto& fixture : test::lnkFixtures()) {
        auto info = ShellLinkReader::parse(fixtureBytes(fixture));
        ASSERT_TRUE(info) << fixture.file;
        EXPECT_EQ(*info, fixture.stored) << fixture.file;
    }
}

// Sizes run from 0 to one byte short of the whole, so even a file that lost only part of its
// closing block must be refused.
TEST(ShellLinkReader, EveryTruncationGivesNull) {
    for (const auto& fixture : test::lnkFixtures()) {
        std::string bytes = fixtureBytes(fixture);
        ASSERT_FALSE(bytes.empty());
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // A copy of exactly `size` bytes, so a read past it is a real over-read.
            std::string cut = bytes.substr(0, size);
            EXPECT_FALSE(ShellLinkReader::parse(cut)) << fixture.file << " cut at " << size;
        }
    }
}

// Stores the lowest byte first: 0x4D with width 4 becomes 4D 00 00 00. There is no bounds check,
// so at + width must stay within bytes, and width must not exceed 4.
void put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// The reverse of put. Going through unsigned char matters where char is signed: byte 0xA0 would
// otherwise widen to 0xFFFFFFA0 and spoil the higher bytes.
std::uint32_t get(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]))
                 << (8 * i);
    }
    return value;
}

TEST(ShellLinkReader, HostileLengthsAndOffsetsGiveNull) {
    std::string notepad = test::readBytes(test::testDataPath("lnk/notepad.lnk"));
    std::string env = test::readBytes(test::testDataPath("lnk/env_target.lnk"));
    ASSERT_FALSE(notepad.empty() || env.empty());
    // The 0x4C-byte header is followed by a 2-byte ID list size and the list itself; with a size
    // of 0x100, LinkInfo would start at 0x14E. LinkInfo begins with its own size, which leads on
    // to the strings.
    const std::size_t linkInfo = 0x4E + get(notepad, 0x4C, 2);
    const std::size_t strings = linkInfo + get(notepad, linkInfo, 4);
    // The 0x314-byte environment block is the last one before the 4-byte terminal block. The
    // signature check below stops the test if the fixture is laid out differently.
    const std::size_t envBlock = env.size() - 4 - 0x314;
    ASSERT_EQ(get(env, envBlock + 4, 4), 0xA0000001u);

    struct Case {
        const char* what;
        const std::string* base;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    // Each row overwrites one field and leaves the rest valid, so a refusal comes from that field.
    // Some values miss narrowly: 0x4D is one above the header size, 0x313 one below the block
    // size. A block size of 6 is too big for a terminal block, yet too small for the size and
    // signature.
    const Case cases[] = {
        {"header size", &notepad, 0, 0x4D, 4},
        {"class id", &notepad, 4, 0, 4},
        {"ID list size", &notepad, 0x4C, 0xFFFF, 2},
        {"LinkInfo size", &notepad, linkInfo, 0xFFFFFFFF, 4},
        {"LinkInfo size too small", &notepad, linkInfo, 8, 4},
        {"LinkInfo header size", &notepad, linkInfo + 4, 0xFFFFFFFF, 4},
        {"local base path offset", &notepad, linkInfo + 0x10, 0xFFFFFFF0, 4},
        {"path suffix offset", &notepad, linkInfo + 0x18, 0x7FFFFFFF, 4},
        {"string count", &notepad, strings, 0xFFFF, 2},
        {"extra block size", &notepad, notepad.size() - 4, 0x7FFFFFFF, 4},
        {"extra block size below a header", &notepad, notepad.size() - 4, 6, 4},
        {"environment block size", &env, envBlock, 0x313, 4},
    };
    for (const auto& c : cases) {
        // Working on a copy keeps one row's damage out of the next.
        std::string bytes = *c.base;
        put(bytes, c.at, c.value, c.width);
        EXPECT_FALSE(ShellLinkReader::parse(bytes)) << c.what;
    }

    // A path without its terminating NUL runs to the end of LinkInfo: refused.
    std::string unterminated = notepad;
    // Starts at the local base path and replaces every NUL up to the end of LinkInfo, so no later
    // field's zero byte can end the path.
    for (std::size_t i = linkInfo + get(notepad, linkInfo + 0x10, 4); i < strings; ++i) {
        if (unterminated[i] == '\0') unterminated[i] = 'x';
    }
    EXPECT_FALSE(ShellLinkReader::parse(unterminated));
}

}  // namespace
}  // namespace kelvane
