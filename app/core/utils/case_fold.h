#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// Unicode simple case folding (one code point to one code point) for the
// scripts that names on a Windows machine use in practice: ASCII, Latin-1,
// Latin Extended-A, Latin Extended Additional, Greek, Cyrillic, Armenian
// and the full-width Latin letters. Texts equal under this fold are equal to
// Windows' ignore-case comparison for those scripts; Turkish dotted I and the
// German sharp s stay distinct, as they do on Windows. Bytes that are not
// valid UTF-8 pass through unchanged.
std::string simpleCaseFold(std::string_view utf8);

}  // namespace kelvane
