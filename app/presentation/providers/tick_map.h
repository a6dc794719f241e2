#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace kelvane {

// A list's ticks by item key (a path or an item id). A key without an entry
// is not ticked, so whatever a new search lists starts unticked.
using TickMap = std::unordered_map<std::string, bool>;

inline bool isTicked(const TickMap& ticks, const std::string& key) {
    auto found = ticks.find(key);
    return found != ticks.end() && found->second;
}

inline std::int64_t tickedCount(const TickMap& ticks) {
    return std::count_if(ticks.begin(), ticks.end(), [](const auto& entry) { return entry.second; });
}

}  // namespace kelvane
