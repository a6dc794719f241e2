/*
 * Builds NTFS file records, run lists and a boot sector as raw bytes in memory and checks what the
 * parsers make of them. RecordBuilder lays attributes one behind the other, each call writing at
 * _at and then moving it on; finish() closes the record and applies the fix-ups, so it has to come
 * last. fileName() and standardInformation() make values for resident(). Integers are copied in
 * the host's byte order, which matches the disk on a little-endian machine.
 */
#include "platform/volume/ntfs_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane::platform {
namespace {

// A 1 KiB file record written byte by byte, for the cases real images do
// not hold on demand (DOS-only names, a named stream beside the data, torn
// fix-ups).
class RecordBuilder {
public:
    RecordBuilder() : _bytes(1024) {
        std::memcpy(_bytes.data(), "FILE", 4);
        put16(0x04, 0x30);  // update sequence array
        put16(0x06, 3);     // its length: the number and one entry per 512 bytes
        put16(0x10, 7);     // sequence
        put16(0x14, kFirst);
        put16(0x16, 1);  // in use
    }

    RecordBuilder& resident(std::uint32_t type, const std::vector<std::byte>& value, std::u16string name = {}) {
        // The value follows the name at a multiple of 8 from the attribute's start. For the six
        // letters of "stream" that is 0x18 + 12 = 36, rounded up to 40, and 100 bytes of value
        // then make a length of 144.
        const std::size_t valueAt = align(0x18 + 2 * name.size());
        const std::size_t length = align(valueAt + value.size());
        head(type, length, false, name, 0x18);
        put32(_at + 0x10, static_cast<std::uint32_t>(value.size()));
        put16(_at + 0x14, static_cast<std::uint16_t>(valueAt));
        std::memcpy(_bytes.data() + _at + valueAt, value.data(), value.size());
        _at += length;
        return *this;
    }

    RecordBuilder& nonResident(std::uint32_t type, std::uint64_t lowestVcn, std::uint64_t dataSize,
                               const std::vector<std::uint8_t>& runs, std::u16string name = {}) {
        const std::size_t runsAt = align(0x40 + 2 * name.size());
        // The extra byte is the zero that ends the run list. It is not copied, because the buffer
        // is already zero there; callers pass their runs without it.
        const std::size_t length = align(runsAt + runs.size() + 1);
        head(type, length, true, name, 0x40);
        put64(_at + 0x10, lowestVcn);
        put16(_at + 0x20, static_cast<std::uint16_t>(runsAt));
        put64(_at + 0x30, dataSize);
        std::memcpy(_bytes.data() + _at + runsAt, runs.data(), runs.size());
        _at += length;
        return *this;
    }

    // Ends the attributes and applies the fix-ups.
    std::vector<std::byte> finish() {
        // Eight bytes close the list, the marker and four zeros. The count of bytes in use at 0x18
        // includes them, and head() keeps this room free.
        put32(_at, 0xFFFFFFFF);
        put32(0x18, static_cast<std::uint32_t>(_at + 8));
        put16(0x30, 0x4242);
        for (std::size_t i = 1; i <= 2; ++i) {
            // Each sector's last two bytes are saved before the number replaces them: 510 goes to
            // 0x32, 1022 to 0x34. The other order would save 0x4242 and lose the data, as would a
            // second call of finish().
            std::memcpy(_bytes.data() + 0x30 + 2 * i, _bytes.data() + 512 * i - 2, 2);
            put16(512 * i - 2, 0x4242);
        }
        return _bytes;
    }

private:
    static constexpr std::size_t kFirst = 0x38;
    static std::size_t align(std::size_t n) { return (n + 7) / 8 * 8; }
    void put16(std::size_t at, std::uint16_t v) { std::memcpy(_bytes.data() + at, &v, 2); }
    void put32(std::size_t at, std::uint32_t v) { std::memcpy(_bytes.data() + at, &v, 4); }
    void put64(std::size_t at, std::uint64_t v) { std::memcpy(_bytes.data() + at, &v, 8); }
    // Checks the room for the whole attribute, value included, before writing anything, so the
    // callers' later copies stay inside the buffer. It leaves _at alone; they advance it once the
    // body is in place.
    void head(std::uint32_t type, std::size_t length, bool nonResident, const std::u16string& name,
              std::size_t nameAt) {
        // A case that does not fit one record is a mistake in the test.
        if (_at + length + 8 > _bytes.size()) throw std::length_error("the attributes do not fit in one record");
        put32(_at, type);
        put32(_at + 4, static_cast<std::uint32_t>(length));
        _bytes[_at + 8] = std::byte{nonResident};
        _bytes[_at + 9] = std::byte(static_cast<std::uint8_t>(name.size()));
        put16(_at + 10, static_cast<std::uint16_t>(nameAt));
        std::memcpy(_bytes.data() + _at + nameAt, name.data(), 2 * name.size());
    }

    std::vector<std::byte> _bytes;
    std::size_t _at = kFirst;
};

std::vector<std::byte> fileName(std::uint64_t parent, std::u16string name, std::uint8_t nameSpace) {
    std::vector<std::byte> v(0x42 + 2 * name.size());
    std::memcpy(v.data(), &parent, 8);
    v[0x40] = std::byte(static_cast<std::uint8_t>(name.size()));
    v[0x41] = std::byte{nameSpace};
    std::memcpy(v.data() + 0x42, name.data(), 2 * name.size());
    return v;
}

std::vector<std::byte> standardInformation(std::int64_t modified, std::uint32_t attributes) {
    std::vector<std::byte> v(0x48);
    std::memcpy(v.data() + 8, &modified, 8);
    std::memcpy(v.data() + 0x20, &attributes, 4);
    return v;
}

constexpr std::uint64_t kParent = (5ULL << 48) | 42;  // record 42, sequence 5

TEST(NtfsRecords, NamesTimesAndTheUnnamedStreamsLength) {
    // The sizes add up so that the fourth name attribute starts at byte 504. The upper half of its
    // length field, bytes 510 and 511, is then replaced by the fix-up number, so the parser has to
    // restore it to get any further.
    auto bytes = RecordBuilder()
                     .resident(0x10, standardInformation(133'000'000'000'000'000LL, 0x20))
                     .resident(0x30, fileName(kParent, u"LONGNA~1.TXT", 2))  // DOS only: skipped
                     .resident(0x30, fileName(kParent, u"long name.txt", 1))
                     .resident(0x30, fileName(kParent, u"SHORT.TXT", 3))  // Win32 and DOS alike
                     .resident(0x30, fileName(kParent, u"中文 \U0001F600", 0))
                     .resident(0x30, fileName(kParent, std::u16string(u"bad\xD800"), 0))
                     .resident(0x80, std::vector<std::byte>(100), u"stream")  // named: not the size
                     .nonResident(0x80, 0, 1'000'000'000, {0x01, 0x80})       // sparse: no clusters at all
                     .finish();
    NtfsFileRecord record;
    ASSERT_EQ(parseNtfsFileRecord(bytes, record), NtfsRecordStatus::parsed);
    EXPECT_TRUE(record.inUse);
    EXPECT_FALSE(record.directory);
    EXPECT_EQ(record.sequence, 7);
    ASSERT_EQ(record.names.size(), 3u);
    EXPECT_EQ(record.names[0].name, "long name.txt");
    EXPECT_EQ(record.names[1].name, "SHORT.TXT");
    EXPECT_EQ(record.names[2].name, "中文 😀");
    EXPECT_EQ(record.names[0].parent, (NtfsRef{42, 5}));
    EXPECT_EQ(record.unnamable, 1u);
    EXPECT_EQ(record.modified, 133'000'000'000'000'000LL);
    EXPECT_EQ(record.attributes, 0x20u);
    EXPECT_EQ(record.dataSize, 1'000'000'000);
    EXPECT_EQ(record.dataRuns, (std::vector<NtfsRun>{{0, -1, 0x80}}));
}

TEST(NtfsRecords, OnlyThePieceFromClusterZeroGivesTheLength) {
    // 0x11 announces one byte of length and one of offset: 4 clusters from cluster 16. The piece
    // starts at cluster 100 of the file, so its 77 is not the file's length, while its run is kept
    // and numbered from 100.
    auto bytes = RecordBuilder().nonResident(0x80, 100, 77, {0x11, 0x04, 0x10}).finish();
    NtfsFileRecord record;
    ASSERT_EQ(parseNtfsFileRecord(bytes, record), NtfsRecordStatus::parsed);
    EXPECT_FALSE(record.dataSize);
    EXPECT_EQ(record.dataRuns, (std::vector<NtfsRun>{{100, 16, 4}}));
}

TEST(NtfsRecords, FixupsDecideWhetherARecordIsTrusted) {
    const auto good = RecordBuilder().resident(0x30, fileName(kParent, u"x", 1)).finish();
    struct Case {
        const char* what;
        std::size_t at;  // byte changed, or past the end for none
        std::byte to;
        NtfsRecordStatus expected;
    };
    // The intact record has one attribute of 96 bytes at 0x38 and 160 bytes in use. Setting the
    // low byte of that length, at 0x3C, to 0xF8 makes it 248, which would end at 304.
    const Case cases[] = {
        {"intact", 4096, {}, NtfsRecordStatus::parsed},
        {"first sector torn", 510, std::byte{0x00}, NtfsRecordStatus::unreadable},
        {"second sector torn", 1023, std::byte{0x00}, NtfsRecordStatus::unreadable},
        {"marked bad", 0, std::byte{'B'}, NtfsRecordStatus::unreadable},
        {"never written", 0, std::byte{0}, NtfsRecordStatus::empty},
        {"array past the record", 4, std::byte{0xFF}, NtfsRecordStatus::unreadable},
        {"attribute past its end", 0x3C, std::byte{0xF8}, NtfsRecordStatus::unreadable},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.at < bytes.size()) bytes[c.at] = c.to;
        // This case and the next need more than the one byte from the table and are found by their
        // label, so a renamed label would leave just that byte changed.
        if (std::string(c.what) == "marked bad") std::memcpy(bytes.data(), "BAAD", 4);
        if (std::string(c.what) == "never written") std::fill(bytes.begin(), bytes.end(), std::byte{0});
        NtfsFileRecord record;
        EXPECT_EQ(parseNtfsFileRecord(bytes, record), c.expected) << c.what;
    }
}

TEST(NtfsRecords, RunListsWithBackwardJumpsSparseRunsAndTruncation) {
    auto runs = [](std::vector<std::uint8_t> b) {
        std::vector<std::byte> bytes(b.size());
        std::memcpy(bytes.data(), b.data(), b.size());
        return parseNtfsRunList(bytes, 0);
    };
    // 0x21 means one length byte and two offset bytes: 16 clusters at 256. Offsets are signed and
    // relative to the run before, so 0xF0 is -16 and gives 240. 0x01 has no offset and makes a
    // hole, shown as -1. The first number of each run adds up the lengths before it: 0, 16, 24.
    EXPECT_EQ(runs({0x21, 0x10, 0x00, 0x01, 0x11, 0x08, 0xF0, 0x01, 0x04, 0x00}),
              (std::vector<NtfsRun>{{0, 256, 16}, {16, 240, 8}, {24, -1, 4}}));
    EXPECT_FALSE(runs({0x21, 0x10, 0x00}));        // the offset runs past the bytes
    EXPECT_FALSE(runs({0x11, 0x04, 0x10}));        // no terminating zero
    EXPECT_FALSE(runs({0x11, 0x04, 0x80, 0x00}));  // before the volume's first cluster
    EXPECT_FALSE(runs({0x10, 0x00}));              // a run of no length
}

TEST(NtfsRecords, BootSectorGeometry) {
    // The sector's last two bytes stay zero, so the parse below succeeds without the 0x55AA end
    // mark.
    std::vector<std::byte> sector(512);
    std::memcpy(sector.data() + 3, "NTFS    ", 8);
    auto put = [&](std::size_t at, std::uint64_t v, std::size_t n) { std::memcpy(sector.data() + at, &v, n); };
    put(0x0B, 512, 2);
    put(0x0D, 8, 1);
    put(0x28, 1 << 20, 8);
    put(0x30, 4, 8);
    put(0x40, 0xF6, 1);  // 2^10 bytes a record
    put(0x48, 0x1234, 8);
    auto g = parseNtfsBootSector(sector);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->bytesPerCluster, 4096u);
    EXPECT_EQ(g->bytesPerRecord, 1024u);
    EXPECT_EQ(g->mftCluster, 4u);
    EXPECT_EQ(g->serial, 0x1234u);
    put(0x0D, 0x81, 1);  // 2^127 sectors a cluster
    EXPECT_FALSE(parseNtfsBootSector(sector));
}

}  // namespace
}  // namespace kelvane::platform
