/*
 * Checks one table of byte counts against the text FileSizeFormatter::format returns, from
 * negative and zero input, both shown as 0 B, up to INT64_MAX.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/utils/file_size_formatter.h"

namespace kelvane {
namespace {

TEST(FileSizeFormatter, FormatsTheEdgeCases) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // 1048575 stays in KB because the unit is picked before rounding, and past PB the number grows
    // instead.
    const Case cases[] = {
        {0, "0 B"},
        {-5, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1152, "1.13 KB"},  // exact tie 1.125 rounds up
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741824, "1.00 GB"},
        {std::int64_t{1} << 40, "1.00 TB"},
        {std::int64_t{1} << 60, "1024.00 PB"},
        {INT64_MAX, "8192.00 PB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSizeFormatter::format(c.bytes), c.text) << "bytes=" << c.bytes;
    }
}

}  // namespace
}  // namespace kelvane
