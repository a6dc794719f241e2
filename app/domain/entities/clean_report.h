#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

// One item a removal left in place, and why (a fixed text or the OS message).
struct CleanFailure {
    std::string path;
    std::string reason;

    bool operator==(const CleanFailure&) const = default;
};

// The outcome of a removal: junk categories, large files, duplicates and
// startup items all report with it.
struct CleanReport {
    std::int64_t bytesFreed = 0;  // scan-time sizes of the removed items
    std::int64_t itemsDeleted = 0;
    std::vector<CleanFailure> failures;  // in the order the items were handled

    static CleanReport empty() { return {}; }

    // Sums of both counters; this report's failures, then `other`'s.
    CleanReport combinedWith(const CleanReport& other) const;

    bool operator==(const CleanReport&) const = default;
};

}  // namespace kelvane
