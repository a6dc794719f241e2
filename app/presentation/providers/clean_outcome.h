#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "domain/entities/clean_report.h"

namespace kelvane {

// How many of the `sent` items a clean left untried. A removal handles its
// items in the order sent and looks for a stop before each one, and a stop
// once asked stays asked, so the untried are always the last ones sent.
inline std::size_t untriedCount(std::size_t sent, const CleanReport& report) {
    return std::min(sent, std::size_t(std::max<std::int64_t>(report.itemsUntried, 0)));
}

// The items of `sent` that a stopped clean never tried.
template <class Item>
std::vector<Item> untriedOf(const std::vector<Item>& sent, const CleanReport& report) {
    return {sent.end() - std::ptrdiff_t(untriedCount(sent.size(), report)), sent.end()};
}

// The paths of `sent` that a clean took away: neither named as failed nor
// left untried.
template <class Item, class PathOf>
std::unordered_set<std::string> removedPaths(const std::vector<Item>& sent, const CleanReport& report, PathOf pathOf) {
    std::unordered_set<std::string> failed;
    for (const CleanFailure& f : report.failures) failed.insert(f.path);
    const std::size_t untried = untriedCount(sent.size(), report);
    std::unordered_set<std::string> removed;
    for (std::size_t i = 0; i + untried < sent.size(); ++i)
        if (const std::string& path = pathOf(sent[i]); !failed.contains(path)) removed.insert(path);
    return removed;
}

}  // namespace kelvane
