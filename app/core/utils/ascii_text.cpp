/*
 * Locale-independent helpers for comparing and trimming text by its ASCII bytes.
 */
#include "core/utils/ascii_text.h"

namespace kelvane {

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    // Lower-casing keeps the length, so unequal sizes settle the answer without making copies.
    return a.size() == b.size() && toLowerAscii(a) == toLowerAscii(b);
}

std::string_view trimAscii(std::string_view text) {
    constexpr std::string_view ws = " \t\r\n\v\f";
    auto first = text.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(ws);
    // The result is a view into the caller's text and must not outlive it.
    return text.substr(first, last - first + 1);
}

}  // namespace kelvane
