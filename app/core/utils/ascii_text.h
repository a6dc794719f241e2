#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// Lower-cases A-Z only. The program's case-insensitive matching is on path
// and answer texts whose fixed parts are ASCII; multi-byte UTF-8 passes
// through untouched.
std::string toLowerAscii(std::string_view text);

// Equal but for the case of A-Z (Windows paths and registry names compare
// this way).
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b);

// `text` without the ASCII white space at both ends.
std::string_view trimAscii(std::string_view text);

}  // namespace kelvane
