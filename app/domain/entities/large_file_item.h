#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "domain/entities/file_identity.h"

namespace kelvane {

// One file at or above the large-file threshold, as the walk met it.
struct LargeFileItem {
    std::string path;  // the root text unchanged, then the names below it
    std::int64_t size = 0;
    // Last write (UTC; the screen shows it in local time).
    std::chrono::sys_time<std::chrono::milliseconds> modified{};
    FileIdentity identity{};  // the file the walk met; checked again right before the move

    bool operator==(const LargeFileItem&) const = default;
};

}  // namespace kelvane
