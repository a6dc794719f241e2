#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/volume/ntfs_records.h"
#include "platform/volume/ntfs_volume.h"

namespace kelvane::platform {

// Streams the master file table of a volume: the boot sector's geometry,
// the $MFT's own runs (from its record and, when it is fragmented enough to
// need one, its attribute list's extension records), then every record in
// large sequential reads. Portable: the volume's bytes are all it needs.
class MftReader {
public:
    using OnRecord = std::function<void(NtfsFileRecord&)>;
    // Asked before each large read: true ends the reading early.
    using Stopped = std::function<bool()>;

    explicit MftReader(VolumeBytes& volume);

    // Hands every record in use (base and extension records alike) to
    // `onRecord` in record order, on the calling thread, with a non-resident attribute list already
    // read into `attributeList`. Records whose fix-ups fail are counted,
    // never handed over. The error that ended the reading, if any; a stop
    // ends it without one.
    std::optional<std::string> read(const OnRecord& onRecord, const Stopped& stopped = {});

    // Reads the geometry and the table's runs (`read` does it when not done
    // yet); the error when they cannot be read.
    std::optional<std::string> open();
    // How many records the table holds; known once it is open.
    std::uint64_t recordCount() const { return _geometry.bytesPerRecord ? _mftBytes / _geometry.bytesPerRecord : 0; }

    const NtfsGeometry& geometry() const { return _geometry; }
    std::uint64_t records() const { return _records; }
    std::uint64_t unreadable() const { return _unreadable; }

    // Bytes read per call: large enough that a volume streams at its
    // sequential speed, small enough to stay out of the memory figures.
    static constexpr std::size_t kChunkBytes = 1 << 20;

private:
    // One chunk of the table read and parsed: `records[0 .. taken)` are the
    // records in use, ready for the caller.
    struct Batch {
        std::vector<std::byte> chunk;
        std::vector<NtfsFileRecord> records;
        std::size_t taken = 0;
        std::uint64_t parsed = 0;
        std::uint64_t unreadable = 0;
        std::optional<std::string> error;
        std::vector<std::byte> listBytes;
    };
    void fill(Batch& batch, std::uint64_t first);
    std::optional<std::string> readStream(const std::vector<NtfsRun>& runs, std::uint64_t offset,
                                          std::span<std::byte> into);

    VolumeBytes& _volume;
    NtfsGeometry _geometry;
    std::vector<NtfsRun> _mftRuns;
    std::uint64_t _mftBytes = 0;
    bool _open = false;
    std::uint64_t _records = 0;
    std::uint64_t _unreadable = 0;
};

}  // namespace kelvane::platform
