#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

// Where a disk-map walk is and how much it has counted.
struct DiskScanProgress {
    std::string currentPath;  // the directory being listed
    std::int64_t entries = 0;
    std::int64_t bytes = 0;

    bool operator==(const DiskScanProgress&) const = default;
};

}  // namespace kelvane
