#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

// A count as people read it: digits in groups of three, 1,234,567. Both of
// the program's languages group this way (Chinese interfaces write large
// counts with the same commas), so no language is asked.
std::string groupedNumber(std::int64_t n);

}  // namespace kelvane
