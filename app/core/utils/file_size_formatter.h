#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

// The one size text every page and report shows: 1 KB = 1024 bytes, bytes
// without decimals, larger units with two.
class FileSizeFormatter {
public:
    static std::string format(std::int64_t bytes);
};

}  // namespace kelvane
