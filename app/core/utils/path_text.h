#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvane {

// Paths travel through the program as UTF-8 text in the platform's own form.
// Functions that apply Windows rules to path texts (guards, matching) live with
// their users and keep those rules on every platform.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Joins with the platform separator, adding none when `base` already ends in one.
std::string joinPath(std::string_view base, std::string_view name);

// std::filesystem::path from/to UTF-8 without passing through the ANSI code page
// (which is what path(std::string) does on Windows).
std::filesystem::path toFsPath(std::string_view utf8);
std::string fromFsPath(const std::filesystem::path& path);

}  // namespace kelvane
