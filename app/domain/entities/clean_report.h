#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/entities/removal_outcome.h"

namespace kelvane {

// One item a removal left in place, and why: the outcome, and the system's
// own message or the part of a plan entry that was refused, where there is one.
struct CleanFailure {
    std::string path;
    RemovalOutcome outcome = RemovalOutcome::osError;
    std::string detail;

    bool operator==(const CleanFailure&) const = default;
};

// The outcome of a removal: junk categories, residue, large files, duplicates
// and startup items all report with it.
struct CleanReport {
    std::int64_t bytesFreed = 0;  // scan-time sizes of the removed items
    std::int64_t itemsDeleted = 0;
    std::vector<CleanFailure> failures;  // in the order the items were handled
    // A stop request ended it before every item was tried: how many were
    // left untried (they are not failures; nothing happened to them).
    bool partial = false;
    std::int64_t itemsUntried = 0;
    // The part of `bytesFreed` that went to the Recycle Bin: still on the
    // disk until the bin is emptied, so never called freed on its own.
    std::int64_t bytesRecycled = 0;

    static CleanReport empty() { return {}; }

    // Sums of both counters; this report's failures, then `other`'s.
    CleanReport combinedWith(const CleanReport& other) const;

    bool operator==(const CleanReport&) const = default;
};

}  // namespace kelvane
