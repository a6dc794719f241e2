/*
 * Checks the decisions made from raw Windows attribute bits, reparse tags, timestamps and shell
 * results. They are plain functions over numbers, so the tables can include damaged stamps and
 * rare tags without needing such files on disk.
 */
#include "platform/files/windows_attributes.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/recycle_bin/shell_recycle.h"

namespace kelvane {
namespace {

using platform::EntryType;

constexpr std::uint32_t kDir = 0x10;
constexpr std::uint32_t kFile = 0x20;
constexpr std::uint32_t kReparse = 0x400;

TEST(WindowsAttributes, OnlyNameSurrogatesAreLinks) {
    // Bit 0x20000000 of the tag marks a name surrogate, an entry that stands for another place:
    // 0xA000000C has it, 0x9000001A and 0x80000013 do not. Tag 0 lacks it too but must count as a
    // link, so an entry whose tag is not known is not taken for a plain folder.
    const struct {
        const char* what;
        std::uint32_t attributes;
        std::uint32_t tag;
        EntryType type;
    } cases[] = {
        {"symbolic link to a folder", kDir | kReparse, 0xA000000C, EntryType::link},
        {"symbolic link to a file", kFile | kReparse, 0xA000000C, EntryType::link},
        {"junction", kDir | kReparse, 0xA0000003, EntryType::link},
        {"reparse point of unknown tag", kDir | kReparse, 0, EntryType::link},
        {"cloud folder placeholder", kDir | kReparse, 0x9000001A, EntryType::directory},
        {"cloud file placeholder", kFile | kReparse, 0x9000101A, EntryType::file},
        {"deduplicated file", kFile | kReparse, 0x80000013, EntryType::file},
        {"compressed (WOF) file", kFile | kReparse, 0x80000017, EntryType::file},
        {"app execution alias", kFile | kReparse, 0x8000001B, EntryType::file},
        {"plain folder", kDir, 0, EntryType::directory},
        {"plain file", kFile, 0, EntryType::file},
        {"device", 0x40, 0, EntryType::other},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::windowsEntryType(c.attributes, c.tag), c.type) << c.what;
}

TEST(WindowsAttributes, FileTimesBecomeNanosecondsSince1970WithoutWrapping) {
    constexpr std::int64_t k1970 = 116444736000000000;  // FILETIME ticks of 1970-01-01
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // A tick is 100 ns, so 10001 ticks after 1970 are 1000100 ns. The zeroed stamp would be about
    // -1.16e19 ns, below the 64-bit minimum of about -9.22e18, and must stop at that minimum; the
    // largest stamp stops at the maximum in the same way.
    const struct {
        const char* what;
        std::int64_t ticks;
        std::int64_t ns;
    } cases[] = {
        {"1970", k1970, 0},
        {"a millisecond and a tick later", k1970 + 10001, 1000100},
        {"2025-12-06", k1970 + 17650000000000000, 1765000000000000000},
        {"a zeroed stamp (1601)", 0, kMin},
        {"the largest stamp", kMax, kMax},
        {"a damaged negative stamp", kMin, kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::windowsTimeToUnixNs(c.ticks), c.ns) << c.what;
}

TEST(WindowsAttributes, ContentElsewhereIsOffline) {
    // Any one of these three bits is enough on its own.
    EXPECT_TRUE(platform::windowsContentOffline(kFile | 0x1000));        // offline
    EXPECT_TRUE(platform::windowsContentOffline(kFile | 0x40000));       // recall on open
    EXPECT_TRUE(platform::windowsContentOffline(kFile | 0x400000));      // recall on data access
    // Being a reparse point does not make content offline; the recall bits do.
    EXPECT_FALSE(platform::windowsContentOffline(kFile | kReparse));     // a local placeholder, pinned
    EXPECT_FALSE(platform::windowsContentOffline(kFile | 0x800 | 0x1));  // compressed, read-only
}

TEST(ShellRecycle, AnItemTheBinCannotTakeIsRefusedNotDeleted) {
    // Bit 0x80 alone decides: 0x81 is allowed, while 0x3 is refused although other bits are set.
    EXPECT_TRUE(platform::shellMayDelete(0x80));
    EXPECT_TRUE(platform::shellMayDelete(0x80 | 0x1));
    EXPECT_FALSE(platform::shellMayDelete(0));
    EXPECT_FALSE(platform::shellMayDelete(0x1 | 0x2));

    using platform::ShellRecycleVerdict;
    // The code does not fit a positive 32-bit number, so the cast makes it -2147467260, a failure
    // by its sign.
    constexpr std::int32_t kAbort = static_cast<std::int32_t>(0x80004004u);  // E_ABORT
    // The first flag, a refusal, outweighs the operation's code: the verdict is notRecyclable
    // whether that code is kAbort or 0. Without a refusal, a failing code from the operation or
    // the item, or the abort flag, is enough for failed, even when the other code reads 0.
    const struct {
        const char* what;
        platform::ShellDeleteReport report;
        ShellRecycleVerdict verdict;
    } cases[] = {
        {"recycled", {false, 0, false, true, 0}, ShellRecycleVerdict::moved},
        {"would be deleted for good", {true, kAbort, true, false, 0}, ShellRecycleVerdict::notRecyclable},
        {"refused, operation claims success", {true, 0, false, false, 0}, ShellRecycleVerdict::notRecyclable},
        {"operation failed", {false, kAbort, false, false, 0}, ShellRecycleVerdict::failed},
        {"aborted", {false, 0, true, false, 0}, ShellRecycleVerdict::failed},
        {"item failed", {false, 0, false, true, kAbort}, ShellRecycleVerdict::failed},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::judgeShellDelete(c.report), c.verdict) << c.what;
}

}  // namespace
}  // namespace kelvane
