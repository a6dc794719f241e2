/*
 * Converts between UTF-8 and UTF-16 with two calls each, one to measure and one to fill, and
 * builds the path and error text helpers on top. An empty result means empty or invalid input, so
 * a caller that must tell them apart checks what it passed in.
 */
#include "platform/system/wide_string.h"

#include <windows.h>

namespace kelvane::platform {

std::wstring toWide(std::string_view utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string toUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring toWidePath(std::string_view utf8Path) {
    std::wstring w = toWide(utf8Path);
    // The size test comes first, which keeps w[1] and w[2] in bounds. It counts UTF-16 units,
    // prefix not included.
    if (w.size() >= 240 && w[1] == L':' && w[2] == L'\\') return L"\\\\?\\" + w;
    return w;
}

std::string win32ErrorMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    DWORD len =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = len && buffer ? std::wstring(buffer, len) : std::wstring();
    // FormatMessageW allocated the buffer itself, so it is freed here once the text has been
    // copied.
    if (buffer) LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.')) {
        text.pop_back();
    }
    // A code without message text still gives something to show, such as "error 123456".
    if (text.empty()) return "error " + std::to_string(code);
    return toUtf8(text);
}

}  // namespace kelvane::platform
