#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/entities/file_identity.h"

namespace kelvane {

// Files of one size whose whole content has one SHA-1 digest.
struct DuplicateGroup {
    std::string hash;  // 40 lower-case hexadecimal digits
    std::int64_t size = 0;
    std::vector<std::string> paths;  // in the order the walk met them
    // The file each path led to when the walk met it, in the order of
    // `paths` (empty when not recorded); checked again right before a move.
    std::vector<FileIdentity> identities{};

    std::int64_t count() const { return static_cast<std::int64_t>(paths.size()); }
    // What removing every copy but one frees; a group of one or none frees nothing.
    std::int64_t reclaimableBytes() const { return count() > 1 ? size * (count() - 1) : 0; }

    bool operator==(const DuplicateGroup&) const = default;
};

}  // namespace kelvane
