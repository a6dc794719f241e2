#pragma once

#include <cstddef>
#include <string_view>

namespace kelvane {

// Terminal cells a code point takes: 2 for East Asian Wide and Fullwidth
// characters (CJK, Hangul, kana, fullwidth forms, the emoji planes), 0 for
// combining marks, zero-width spaces and joiners and variation selectors, 1
// for the rest. A small table of our own: neither Debian nor MinGW-w64 ship a
// wcwidth for Windows, and the console host itself counts this way.
int codePointWidth(char32_t c);

// Terminal cells `text` (UTF-8) takes; a malformed byte counts as one cell,
// as its U+FFFD does on screen.
std::size_t displayWidth(std::string_view text);

// The longest leading part of `text` that fits in `columns` cells, never
// cut inside a character.
std::string_view fitToWidth(std::string_view text, std::size_t columns);

}  // namespace kelvane
