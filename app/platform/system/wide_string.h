#pragma once

#include <string>
#include <string_view>

namespace kelvane::platform {

// UTF-8 <-> UTF-16 at the Win32 boundary (only the *_win32.cpp files use it).
// Invalid input converts to an empty string rather than a lossy guess.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// A path for the wide Win32 file functions: paths past MAX_PATH need the
// \\?\ form, which in turn takes no relative parts or forward slashes, so
// only long absolute drive paths get it.
std::wstring toWidePath(std::string_view utf8Path);

// The system's message text for a Win32 error code, without trailing line end.
std::string win32ErrorMessage(unsigned long code);

}  // namespace kelvane::platform
