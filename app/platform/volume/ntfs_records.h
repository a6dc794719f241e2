#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane::platform {

// The on-disk structures of NTFS that a reading of the master file table
// needs, parsed from bytes alone: no system call, so the same code serves a
// live volume, an image file and the fuzz target. Every length and offset
// read from the disk is checked against the bytes at hand.

// What the boot sector says of the volume's layout.
struct NtfsGeometry {
    std::uint32_t bytesPerSector = 0;
    std::uint32_t bytesPerCluster = 0;
    std::uint32_t bytesPerRecord = 0;
    std::uint64_t totalSectors = 0;
    std::uint64_t mftCluster = 0;
    std::uint64_t serial = 0;
};

// From the first sector; none when it is not an NTFS boot sector or its
// numbers make no sense.
std::optional<NtfsGeometry> parseNtfsBootSector(std::span<const std::byte> sector);

// One run of a non-resident attribute: `clusters` clusters from virtual
// cluster `vcn` on, stored from logical cluster `lcn`; a sparse run has no
// clusters on disk (`lcn` < 0).
struct NtfsRun {
    std::uint64_t vcn = 0;
    std::int64_t lcn = -1;
    std::uint64_t clusters = 0;

    bool sparse() const { return lcn < 0; }
    bool operator==(const NtfsRun&) const = default;
};

// The mapping pairs of a non-resident attribute, starting at `firstVcn`.
// None when they run past the bytes, overflow, or lead before the volume.
std::optional<std::vector<NtfsRun>> parseNtfsRunList(std::span<const std::byte> bytes, std::uint64_t firstVcn);

// A file reference: the record number and the sequence number the record
// had when the reference was made, so a reused record is told apart.
struct NtfsRef {
    std::uint64_t record = 0;
    std::uint16_t sequence = 0;

    static NtfsRef from(std::uint64_t raw) {
        return NtfsRef{raw & 0xFFFFFFFFFFFFULL, static_cast<std::uint16_t>(raw >> 48)};
    }
    std::uint64_t raw() const { return record | (static_cast<std::uint64_t>(sequence) << 48); }
    bool operator==(const NtfsRef&) const = default;
};

// One name of a file in the namespace users see (Win32 or POSIX; the
// DOS-only 8.3 aliases are left out), in UTF-8.
struct NtfsName {
    NtfsRef parent;
    std::string name;
};

// One entry of an $ATTRIBUTE_LIST: which record holds an attribute.
struct NtfsListedAttribute {
    std::uint32_t type = 0;
    std::uint64_t firstVcn = 0;
    NtfsRef record;
    bool unnamed = true;
};

// What one file record says, after its fix-ups were checked. The fields are
// reused from record to record, so a reading allocates only while names grow.
struct NtfsFileRecord {
    std::uint64_t number = 0;
    std::uint16_t sequence = 0;
    bool inUse = false;
    bool directory = false;
    NtfsRef base;  // zero for a base record; else the record this one extends
    std::vector<NtfsName> names;
    // Name texts that are not valid UTF-16 (an unpaired surrogate): such a
    // name cannot be written in UTF-8, and the listing leaves it out too.
    std::uint32_t unnamable = 0;
    bool hasStandardInformation = false;
    std::int64_t modified = 0;  // $STANDARD_INFORMATION, 100 ns since 1601
    std::uint32_t attributes = 0;
    // The unnamed $DATA stream's logical length, from the piece that starts
    // at cluster 0 (the only one that holds it); named streams are not the
    // file's size to a listing either.
    std::optional<std::int64_t> dataSize;
    // The unnamed $DATA's runs in this record (for the $MFT's own record).
    std::vector<NtfsRun> dataRuns;
    std::optional<std::uint32_t> reparseTag;
    // The $ATTRIBUTE_LIST: resident, its entries; non-resident, its runs and
    // length, for the caller to read and hand to parseNtfsAttributeList.
    bool hasAttributeList = false;
    std::vector<NtfsListedAttribute> attributeList;
    std::vector<NtfsRun> attributeListRuns;
    std::uint64_t attributeListSize = 0;

    void clear();
};

enum class NtfsRecordStatus {
    parsed,
    // No record was ever written there (no "FILE" signature): free space of
    // the table, not damage.
    empty,
    // Its fix-ups do not match (a torn write, a bad sector) or its layout
    // runs past its bounds: never trusted.
    unreadable,
};

// Checks and undoes the update-sequence fix-ups of one record in place, then
// parses it into `out` (cleared first). `bytes` holds exactly one record.
// The unnamed $DATA's runs are read only `withDataRuns` (the table's own
// records need them; every other file's cost a run list parse for nothing).
NtfsRecordStatus parseNtfsFileRecord(std::span<std::byte> bytes, NtfsFileRecord& out, bool withDataRuns = true);

// The entries of an $ATTRIBUTE_LIST's value; none when they are malformed.
std::optional<std::vector<NtfsListedAttribute>> parseNtfsAttributeList(std::span<const std::byte> bytes);

// NTFS's own numbers.
namespace ntfs {
constexpr std::uint64_t kMftRecord = 0;
constexpr std::uint64_t kRootRecord = 5;
constexpr std::uint64_t kExtendRecord = 11;
// Records below this are the file system's own or reserved.
constexpr std::uint64_t kFirstUserRecord = 16;
constexpr std::uint32_t kAttributeReparsePoint = 0x400;
// A reparse point that stands for another name (a symbolic link, a
// junction), unlike one that stands for its own content.
constexpr std::uint32_t kNameSurrogateBit = 0x20000000;
constexpr std::int64_t kUnixEpochIn1601 = 116444736000000000LL;
}  // namespace ntfs

}  // namespace kelvane::platform
