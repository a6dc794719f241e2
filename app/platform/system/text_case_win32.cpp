#include "platform/system/text_case.h"

#include <windows.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

std::wstring mapCase(const std::wstring& text, DWORD flags) {
    if (text.empty()) return text;
    // Simple mappings only: the result has as many UTF-16 units as the input.
    std::wstring out(text.size(), L'\0');
    int n = LCMapStringEx(LOCALE_NAME_INVARIANT, flags, text.data(), static_cast<int>(text.size()), out.data(),
                          static_cast<int>(out.size()), nullptr, nullptr, 0);
    if (n <= 0) return text;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    std::wstring wa = toWide(a);
    std::wstring wb = toWide(b);
    if ((wa.empty() && !a.empty()) || (wb.empty() && !b.empty())) return a == b;
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()), TRUE) ==
           CSTR_EQUAL;
}

std::string foldCase(std::string_view utf8) {
    std::wstring wide = toWide(utf8);
    // Not valid UTF-8: Windows could not name it either, so only ASCII folds.
    if (wide.empty() && !utf8.empty()) {
        std::string out(utf8);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    // Upper-casing is what the ordinal ignore-case comparison does; lower-casing
    // its result only makes ASCII read as it does in the other build.
    return toUtf8(mapCase(mapCase(wide, LCMAP_UPPERCASE), LCMAP_LOWERCASE));
}

}  // namespace kelvane::platform
