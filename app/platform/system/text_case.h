#pragma once

#include <string>
#include <string_view>

namespace kelvane::platform {

// Case-insensitive comparison of names the way Windows compares paths and
// registry keys: CompareStringOrdinal with ignore-case (the system's own
// upper-case table) on Windows, the Unicode simple case fold elsewhere.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// A canonical form for case-insensitive substring and prefix tests: two texts
// fold to the same form exactly when `equalsIgnoreCase` holds for them. ASCII
// letters come out lower-case in both builds.
std::string foldCase(std::string_view utf8);

}  // namespace kelvane::platform
