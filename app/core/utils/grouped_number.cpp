/*
 * Inserts commas from the right, so positions still to come do not shift: -1234567 becomes
 * -1234,567, then -1,234,567.
 */
#include "core/utils/grouped_number.h"

namespace kelvane {

std::string groupedNumber(std::int64_t n) {
    std::string digits = std::to_string(n);
    // Skipping the sign keeps -123 from becoming -,123.
    const std::size_t first = digits[0] == '-' ? 1 : 0;
    for (std::size_t at = digits.size(); at > first + 3;) {
        at -= 3;
        digits.insert(at, 1, ',');
    }
    return digits;
}

}  // namespace kelvane
