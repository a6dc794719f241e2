#pragma once

#include <cstdint>

namespace kelvane {

// Which object on disk a path named when it was looked at: the volume serial
// and file ID on Windows, st_dev and st_ino elsewhere. A path can be made to
// name another object later (a folder swapped for a link); the identity
// cannot, so removals and caches compare it instead of trusting the text.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t idHigh = 0;  // zero unless the file system uses 128-bit IDs
    std::uint64_t idLow = 0;

    bool known() const { return volume != 0 || idHigh != 0 || idLow != 0; }
    bool operator==(const FileIdentity&) const = default;
};

}  // namespace kelvane
