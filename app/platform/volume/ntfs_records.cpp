/*
 * Decodes NTFS structures from bytes already in memory: the boot sector, run lists, attribute
 * lists and file records. parseNtfsFileRecord does the largest part: it undoes the fix-ups in the
 * caller's buffer, walks the attributes through readAttribute, and hands run lists and resident
 * attribute lists to the two list parsers. The offsets and lengths come from the disk, so they are
 * checked against the span before they are used. Damage is reported as nullopt or `unreadable`,
 * and the output record may then be partly filled.
 */
#include "platform/volume/ntfs_records.h"

#include <cstring>

#include "core/utils/utf16_text.h"

namespace kelvane::platform {
namespace {

constexpr std::uint32_t kTypeStandardInformation = 0x10;
constexpr std::uint32_t kTypeAttributeList = 0x20;
constexpr std::uint32_t kTypeFileName = 0x30;
constexpr std::uint32_t kTypeData = 0x80;
constexpr std::uint32_t kTypeReparsePoint = 0xC0;
constexpr std::uint32_t kTypeEnd = 0xFFFFFFFF;
constexpr std::uint8_t kNamespaceDos = 2;
// Fix-ups guard every 512 bytes, whatever the sector size.
constexpr std::size_t kFixupStride = 512;

// Copies the value out because a field may lie at an unaligned address. There is no bounds check
// here: the caller must know that at + sizeof(T) bytes exist.
template <typename T>
T le(std::span<const std::byte> bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof(T));  // NTFS and every target here are little-endian
    return value;
}

// `count` UTF-16 units at `at`, strictly: false for an unpaired surrogate.
bool utf16Name(std::span<const std::byte> bytes, std::size_t at, std::size_t count, std::string& out) {
    // Most names are ASCII: written straight, one byte a unit.
    out.resize(count);
    std::size_t i = 0;
    for (; i < count; ++i) {
        const auto unit = le<std::uint16_t>(bytes, at + 2 * i);
        if (unit >= 0x80) break;
        out[i] = static_cast<char>(unit);
    }
    // Cut back to the ASCII units already written; the loop below goes on from the same `i` and
    // appends, so the text may end up longer than `count` bytes.
    out.resize(i);
    for (; i < count; ++i) {
        char32_t unit = le<std::uint16_t>(bytes, at + 2 * i);
        // A high surrogate needs a low one right after it, inside the name. The units D83D DE00
        // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra ++i steps over the second
        // unit.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == count) return false;
            char32_t low = le<std::uint16_t>(bytes, at + 2 * (i + 1));
            if (low < 0xDC00 || low > 0xDFFF) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        appendUtf8(unit, out);
    }
    return true;
}

bool isPowerOfTwo(std::uint64_t n) { return n && !(n & (n - 1)); }

// One attribute of a record, its header checked against the record's bounds.
struct Attribute {
    // The spans point into the record's buffer and own nothing, so they last only as long as it
    // does.
    std::span<const std::byte> bytes;  // the whole attribute
    std::uint32_t type = 0;
    bool nonResident = false;
    bool named = false;
    std::span<const std::byte> value;  // resident only
    std::uint64_t lowestVcn = 0;       // non-resident only
    std::uint64_t dataSize = 0;        // non-resident only
    std::span<const std::byte> runs;   // non-resident only
};

// Expects at least 16 bytes, which the caller's length check ensures; the fields common to both
// forms lie within them. The resident form needs 0x18 bytes and the non-resident form 0x40, each
// tested before its own fields are read.
std::optional<Attribute> readAttribute(std::span<const std::byte> attr) {
    Attribute a;
    a.bytes = attr;
    a.type = le<std::uint32_t>(attr, 0);
    a.nonResident = std::to_integer<std::uint8_t>(attr[8]) != 0;
    const std::uint8_t nameLength = std::to_integer<std::uint8_t>(attr[9]);
    const std::uint16_t nameOffset = le<std::uint16_t>(attr, 10);
    a.named = nameLength != 0;
    if (a.named && nameOffset + 2u * nameLength > attr.size()) return std::nullopt;
    if (!a.nonResident) {
        if (attr.size() < 0x18) return std::nullopt;
        const std::uint32_t length = le<std::uint32_t>(attr, 0x10);
        const std::uint16_t offset = le<std::uint16_t>(attr, 0x14);
        // The offset is tested first, so the subtraction cannot wrap below zero.
        if (offset > attr.size() || length > attr.size() - offset) return std::nullopt;
        a.value = attr.subspan(offset, length);
        return a;
    }
    if (attr.size() < 0x40) return std::nullopt;
    a.lowestVcn = le<std::uint64_t>(attr, 0x10);
    const std::uint16_t runOffset = le<std::uint16_t>(attr, 0x20);
    a.dataSize = le<std::uint64_t>(attr, 0x30);
    if (runOffset < 0x40 || runOffset > attr.size()) return std::nullopt;
    // Sizes are later stored as signed 64-bit values; this bound keeps that cast from turning
    // negative.
    if (a.dataSize > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    // Takes everything up to the end of the attribute, padding included, since the run list marks
    // its own end with a zero byte.
    a.runs = attr.subspan(runOffset);
    return a;
}

}  // namespace

// Records are reused from one parse to the next, so a field left out here would show the value of
// the record before. Clearing the vectors instead of replacing them lets `names` keep its reserved
// room.
void NtfsFileRecord::clear() {
    number = 0;
    sequence = 0;
    inUse = false;
    directory = false;
    base = {};
    names.clear();
    unnamable = 0;
    hasStandardInformation = false;
    modified = 0;
    attributes = 0;
    dataSize.reset();
    dataRuns.clear();
    reparseTag.reset();
    hasAttributeList = false;
    attributeList.clear();
    attributeListRuns.clear();
    attributeListSize = 0;
}

std::optional<NtfsGeometry> parseNtfsBootSector(std::span<const std::byte> sector) {
    if (sector.size() < 512) return std::nullopt;
    if (std::memcmp(sector.data() + 3, "NTFS    ", 8) != 0) return std::nullopt;
    NtfsGeometry g;
    g.bytesPerSector = le<std::uint16_t>(sector, 0x0B);
    if (g.bytesPerSector < 256 || g.bytesPerSector > 4096 || !isPowerOfTwo(g.bytesPerSector)) return std::nullopt;
    // Above 0x80 the field is a negative power of two (clusters of 128
    // sectors and more).
    const std::uint8_t perCluster = std::to_integer<std::uint8_t>(sector[0x0D]);
    if (perCluster > 0x80 && 256 - perCluster > 12) return std::nullopt;
    // A byte of 0xF8 (248) means 1 << 8, or 256 sectors. The test above limits the shift to 12, so
    // 0xF4 with its 4096 sectors is the largest such form. Zero fails the power-of-two test below.
    const std::uint64_t sectorsPerCluster = perCluster <= 0x80 ? perCluster : 1ULL << (256 - perCluster);
    if (!isPowerOfTwo(sectorsPerCluster) || sectorsPerCluster > 4096) return std::nullopt;
    const std::uint64_t cluster = sectorsPerCluster * g.bytesPerSector;
    if (cluster > (1u << 21)) return std::nullopt;
    g.bytesPerCluster = static_cast<std::uint32_t>(cluster);
    g.totalSectors = le<std::uint64_t>(sector, 0x28);
    g.mftCluster = le<std::uint64_t>(sector, 0x30);
    // Positive: clusters per record; negative: a record of 2^-n bytes.
    const auto perRecord = static_cast<std::int8_t>(std::to_integer<std::uint8_t>(sector[0x40]));
    // With 4096-byte clusters, 1 gives a record of 4096 bytes, while 0xF6 reads as -10 and gives 1
    // << 10 = 1024 bytes whatever the cluster size. Zero and exponents above 30 become 0 and are
    // refused below.
    std::uint64_t record = perRecord > 0                      ? static_cast<std::uint64_t>(perRecord) * cluster
                           : perRecord < 0 && perRecord > -31 ? 1ULL << -perRecord
                                                              : 0;
    if (record < 512 || record > 65536 || !isPowerOfTwo(record)) return std::nullopt;
    g.bytesPerRecord = static_cast<std::uint32_t>(record);
    g.serial = le<std::uint64_t>(sector, 0x48);
    // Only whole clusters count, and the table must start inside them; a volume smaller than one
    // cluster is refused.
    const std::uint64_t clusters = g.totalSectors / sectorsPerCluster;
    if (clusters == 0 || g.mftCluster >= clusters) return std::nullopt;
    return g;
}

// Each run is a header byte, a length and an offset, both little-endian. The low half of the
// header gives the size of the length, the high half that of the offset, which is relative to the
// last mapped run. From VCN 0 the bytes 11 05 64 11 03 F6 00 give 5 clusters at LCN 100, then 3
// clusters from VCN 5 at LCN 90, because F6 is -10.
std::optional<std::vector<NtfsRun>> parseNtfsRunList(std::span<const std::byte> bytes, std::uint64_t firstVcn) {
    std::vector<NtfsRun> runs;
    std::uint64_t vcn = firstVcn;
    std::int64_t lcn = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t header = std::to_integer<std::uint8_t>(bytes[at++]);
        if (header == 0) return runs;
        const std::size_t lengthBytes = header & 0x0F;
        const std::size_t offsetBytes = header >> 4;
        if (lengthBytes == 0 || lengthBytes > 8 || offsetBytes > 8) return std::nullopt;
        if (lengthBytes + offsetBytes > bytes.size() - at) return std::nullopt;
        std::uint64_t length = 0;
        for (std::size_t i = 0; i < lengthBytes; ++i) {
            length |= static_cast<std::uint64_t>(std::to_integer<std::uint8_t>(bytes[at + i])) << (8 * i);
        }
        at += lengthBytes;
        // An empty run would map nothing, and the last test keeps the running VCN from wrapping.
        if (length == 0 || length > (1ULL << 48) || vcn > UINT64_MAX - length) return std::nullopt;
        // A run without offset bytes is sparse and keeps the LCN of -1. `lcn` is left alone in
        // that case, so the next delta still counts from the last run that has a place on disk.
        NtfsRun run{vcn, -1, length};
        if (offsetBytes) {
            std::uint64_t raw = 0;
            for (std::size_t i = 0; i < offsetBytes; ++i) {
                raw |= static_cast<std::uint64_t>(std::to_integer<std::uint8_t>(bytes[at + i])) << (8 * i);
            }
            // Sign-extend the delta from its top byte.
            if (offsetBytes < 8 && (raw >> (8 * offsetBytes - 1)) & 1) raw |= ~0ULL << (8 * offsetBytes);
            const auto delta = static_cast<std::int64_t>(raw);
            // Tested before the addition, because signed overflow is undefined.
            if ((delta > 0 && lcn > INT64_MAX - delta) || (delta < 0 && lcn < INT64_MIN - delta)) return std::nullopt;
            lcn += delta;
            if (lcn < 0 || lcn > (1LL << 48)) return std::nullopt;
            run.lcn = lcn;
        }
        at += offsetBytes;
        runs.push_back(run);
        vcn += length;
    }
    // The list must end in its terminating zero, inside the attribute.
    return std::nullopt;
}

std::optional<std::vector<NtfsListedAttribute>> parseNtfsAttributeList(std::span<const std::byte> bytes) {
    std::vector<NtfsListedAttribute> entries;
    std::size_t at = 0;
    while (at + 0x1A <= bytes.size()) {
        const std::uint16_t length = le<std::uint16_t>(bytes, at + 4);
        // 0x1A bytes is the fixed part of an entry. Requiring at least that much also guarantees
        // progress; a length of zero would keep the loop at the same place forever.
        if (length < 0x1A || length > bytes.size() - at) return std::nullopt;
        NtfsListedAttribute e;
        e.type = le<std::uint32_t>(bytes, at);
        e.unnamed = std::to_integer<std::uint8_t>(bytes[at + 6]) == 0;
        e.firstVcn = le<std::uint64_t>(bytes, at + 8);
        e.record = NtfsRef::from(le<std::uint64_t>(bytes, at + 0x10));
        entries.push_back(e);
        at += length;
    }
    // What is left is padding, never a partial entry.
    if (at != bytes.size() && at + 0x1A > bytes.size()) {
        for (std::size_t i = at; i < bytes.size(); ++i) {
            if (bytes[i] != std::byte{0}) return std::nullopt;
        }
    }
    return entries;
}

// Changes `bytes`: the fix-ups are undone in place, so a buffer must be read anew before it is
// parsed a second time. `out` is cleared first whatever the result. A record not in use still
// returns `parsed`, so callers must test `inUse` themselves.
NtfsRecordStatus parseNtfsFileRecord(std::span<std::byte> bytes, NtfsFileRecord& out, bool withDataRuns) {
    out.clear();
    if (bytes.size() < 0x30) return NtfsRecordStatus::empty;
    if (std::memcmp(bytes.data(), "BAAD", 4) == 0) return NtfsRecordStatus::unreadable;
    if (std::memcmp(bytes.data(), "FILE", 4) != 0) return NtfsRecordStatus::empty;

    std::span<const std::byte> view(bytes);
    const std::uint16_t usaOffset = le<std::uint16_t>(view, 4);
    const std::uint16_t usaCount = le<std::uint16_t>(view, 6);
    // The array holds one check value plus one saved pair of bytes per 512-byte stride: a
    // 1024-byte record needs 1024 / 512 + 1 = 3 entries. The array must also lie wholly inside the
    // record.
    if (bytes.size() % kFixupStride != 0 || usaCount != bytes.size() / kFixupStride + 1 || usaOffset < 0x28 ||
        usaOffset + 2u * usaCount > bytes.size() || usaOffset % 2 != 0) {
        return NtfsRecordStatus::unreadable;
    }
    const std::uint16_t usn = le<std::uint16_t>(view, usaOffset);
    // Each stride must end in the check value, at bytes 510 and 1022 of a 1024-byte record; a
    // mismatch means that part was not written with the rest. All are compared before any is
    // restored, so a refused record keeps its bytes.
    for (std::size_t i = 1; i < usaCount; ++i) {
        const std::size_t tail = i * kFixupStride - 2;
        if (le<std::uint16_t>(view, tail) != usn) return NtfsRecordStatus::unreadable;
    }
    // Puts back the real bytes that the check value displaced. This has to come before the
    // attributes are read, since any of them may cross the end of a stride.
    for (std::size_t i = 1; i < usaCount; ++i) {
        std::memcpy(bytes.data() + i * kFixupStride - 2, bytes.data() + usaOffset + 2 * i, 2);
    }

    out.sequence = le<std::uint16_t>(view, 0x10);
    const std::uint16_t firstAttribute = le<std::uint16_t>(view, 0x14);
    const std::uint16_t flags = le<std::uint16_t>(view, 0x16);
    const std::uint32_t used = le<std::uint32_t>(view, 0x18);
    out.inUse = flags & 0x1;
    out.directory = flags & 0x2;
    out.base = NtfsRef::from(le<std::uint64_t>(view, 0x20));
    // Attributes start after the fix-up array and within the used part, which keeps `used - at`
    // below from wrapping.
    if (used > bytes.size() || firstAttribute < usaOffset + 2u * usaCount || firstAttribute > used) {
        return NtfsRecordStatus::unreadable;
    }

    std::size_t at = firstAttribute;
    std::optional<std::uint32_t> nameReparseTag;
    for (;;) {
        // The end marker needs only its four type bytes, so the full 16-byte header is asked for
        // after the marker has been ruled out. Running out of bytes without a marker counts as
        // damage.
        if (at + 4 > used) return NtfsRecordStatus::unreadable;
        const std::uint32_t type = le<std::uint32_t>(view, at);
        if (type == kTypeEnd) break;
        if (at + 16 > used) return NtfsRecordStatus::unreadable;
        const std::uint32_t length = le<std::uint32_t>(view, at + 4);
        // The minimum of 16 keeps the walk moving forward and gives readAttribute the header it
        // relies on.
        if (length < 16 || length > used - at || length % 8 != 0) return NtfsRecordStatus::unreadable;
        auto attr = readAttribute(view.subspan(at, length));
        if (!attr) return NtfsRecordStatus::unreadable;
        at += length;

        switch (type) {
            case kTypeStandardInformation:
                if (attr->nonResident || attr->value.size() < 0x24) return NtfsRecordStatus::unreadable;
                out.hasStandardInformation = true;
                out.modified = le<std::int64_t>(attr->value, 0x08);
                out.attributes = le<std::uint32_t>(attr->value, 0x20);
                break;
            case kTypeFileName: {
                if (attr->nonResident || attr->value.size() < 0x42) return NtfsRecordStatus::unreadable;
                const std::size_t chars = std::to_integer<std::uint8_t>(attr->value[0x40]);
                const std::uint8_t nameSpace = std::to_integer<std::uint8_t>(attr->value[0x41]);
                if (0x42 + 2 * chars > attr->value.size()) return NtfsRecordStatus::unreadable;
                // Taken from the first name of either kind, so it comes before the DOS names are
                // skipped. It is used only if the reparse attribute yields no tag.
                if (!nameReparseTag) nameReparseTag = le<std::uint32_t>(attr->value, 0x3C);
                // The short 8.3 alias is passed over and does not count as unnamable.
                if (nameSpace == kNamespaceDos) break;
                NtfsName name;
                name.parent = NtfsRef::from(le<std::uint64_t>(attr->value, 0));
                // A name that cannot be written as UTF-8, or is empty, is counted and dropped; the
                // record itself stays usable.
                if (!utf16Name(attr->value, 0x42, chars, name.name) || name.name.empty()) {
                    ++out.unnamable;
                    break;
                }
                out.names.push_back(std::move(name));
                break;
            }
            case kTypeData:
                // A named stream is not the file's main content, so neither its size nor its runs
                // are taken.
                if (attr->named) break;
                if (!attr->nonResident) {
                    out.dataSize = static_cast<std::int64_t>(attr->value.size());
                    break;
                }
                // Data split into pieces carries its total size in the piece that starts at VCN 0;
                // later pieces must not overwrite it.
                if (attr->lowestVcn == 0) out.dataSize = static_cast<std::int64_t>(attr->dataSize);
                // The run list is decoded only on request, so damage in it goes unnoticed
                // otherwise. Runs are appended, since one record may hold several pieces of the
                // same stream.
                if (withDataRuns) {
                    auto runs = parseNtfsRunList(attr->runs, attr->lowestVcn);
                    if (!runs) return NtfsRecordStatus::unreadable;
                    out.dataRuns.insert(out.dataRuns.end(), runs->begin(), runs->end());
                }
                break;
            case kTypeReparsePoint:
                if (!attr->nonResident && attr->value.size() >= 4) {
                    out.reparseTag = le<std::uint32_t>(attr->value, 0);
                } else {
                    // Its header lies out of the record; the names carry the tag too.
                    out.reparseTag = 0;
                }
                break;
            case kTypeAttributeList:
                out.hasAttributeList = true;
                if (!attr->nonResident) {
                    auto entries = parseNtfsAttributeList(attr->value);
                    if (!entries) return NtfsRecordStatus::unreadable;
                    out.attributeList = std::move(*entries);
                } else {
                    // Only the place and size of the list are noted; its entries lie elsewhere on
                    // the volume, and the caller has to read and parse them.
                    auto runs = parseNtfsRunList(attr->runs, 0);
                    if (!runs) return NtfsRecordStatus::unreadable;
                    out.attributeListRuns = std::move(*runs);
                    out.attributeListSize = attr->dataSize;
                }
                break;
            // Other types are skipped, though their headers have been checked by now.
            default: break;
        }
    }
    // Settled after the loop, once every name has been seen. Without a name to supply the tag, the
    // bare surrogate bit stands in.
    if (out.reparseTag && *out.reparseTag == 0) out.reparseTag = nameReparseTag.value_or(ntfs::kNameSurrogateBit);
    return NtfsRecordStatus::parsed;
}

}  // namespace kelvane::platform
