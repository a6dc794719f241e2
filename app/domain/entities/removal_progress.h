#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>

namespace kelvane {

// How far a removal has come, in items and in scan-time bytes.
struct RemovalProgress {
    std::size_t done = 0;
    std::size_t total = 0;
    std::int64_t bytesDone = 0;
    std::int64_t bytesTotal = 0;
};

// What a caller hands a removal besides its items: a stop request ends it
// after the current item, and `progress` hears after every item (on the
// removing thread).
struct RemovalControl {
    std::stop_token stop{};
    std::function<void(const RemovalProgress&)> progress{};
};

}  // namespace kelvane
