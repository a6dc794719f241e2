#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// UTF-16LE as it appears inside files and registry data (.reg exports,
// shell links, REG_SZ bytes). Unlike the Win32 boundary conversion, these
// read bytes of any platform. Malformed sequences become U+FFFD so a damaged
// file still yields readable text.
// Appends one code point, encoded as UTF-8.
void appendUtf8(char32_t codePoint, std::string& out);

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

// `size` bytes of little-endian UTF-16; an odd last byte is ignored.
std::u16string utf16FromLeBytes(const std::uint8_t* data, std::size_t size);
// Appends the little-endian bytes of `text` to `out`.
void appendUtf16LeBytes(std::u16string_view text, std::string& out);

}  // namespace kelvane
