#pragma once

#include <cstdint>

#include "platform/recycle_bin/recycle_bin_contents.h"

namespace kelvane {

// The Recycle Bin as the junk cleaner uses it: a failing query reads as an
// empty bin (so nothing is offered), a failing empty as false.
class RecycleBinService {
public:
    explicit RecycleBinService(platform::RecycleBinContents& bin = platform::realRecycleBinContents());

    std::int64_t querySize() const;
    std::int64_t queryItemCount() const;
    bool empty() const;

private:
    platform::RecycleBinContents& _bin;
};

}  // namespace kelvane
