#pragma once

#include <cstdint>

namespace kelvane {

// A snapshot of a duplicate search, handed to its progress callback.
struct DuplicateScanProgress {
    // Regular files counted so far over all roots, skipped ones included.
    std::int64_t indexed = 0;
    // Indexed files that share their size with at least one other.
    std::int64_t candidates = 0;
    std::int64_t groups = 0;       // groups delivered so far
    std::int64_t hashedBytes = 0;  // sizes of the files digested so far

    bool operator==(const DuplicateScanProgress&) const = default;
};

}  // namespace kelvane
