#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/volume/ntfs_records.h"

namespace kelvane::platform {

// The bytes of one NTFS volume, read at any offset. Abstract so the reading
// of the table serves a live volume and an image file alike.
class VolumeBytes {
public:
    virtual ~VolumeBytes() = default;
    // Fills `into` from `offset` (a multiple of 4096 in length and offset
    // where a volume needs whole sectors); the OS message when it cannot.
    // Two threads may read at once (the table is read in two streams).
    virtual std::optional<std::string> read(std::uint64_t offset, std::span<std::byte> into) = 0;
};

// A volume opened for reading its file table, and the folder whose subtree
// was asked for.
struct NtfsVolume {
    std::unique_ptr<VolumeBytes> bytes;
    // The asked-for folder's record; a zero sequence accepts whatever the
    // record holds (an image's root).
    NtfsRef root{ntfs::kRootRecord, 0};
    // Why it could not be opened, for the log and the console.
    std::string error;

    bool opened() const { return bytes != nullptr; }
};

// An image file of an NTFS volume; its root is the root asked for.
NtfsVolume openNtfsImage(const std::string& path);

// The local NTFS volume `folder` lies on, opened for reading (which takes an
// elevated process on Windows), with `folder` as the root asked for. Elsewhere
// there is no such volume to open: the error says so.
NtfsVolume openNtfsVolumeOf(const std::string& folder);

}  // namespace kelvane::platform
