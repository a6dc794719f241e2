#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// Normalises a Windows path text on any platform: "/" becomes "\", repeated
// separators collapse, "." segments go, ".." folds into its parent (never
// above a root), and the drive ("C:") or UNC ("\\server\share") prefix is
// kept. Case and a root's own backslash are kept: "C:/a/../b/" is "C:\b",
// "C:\" stays "C:\". Relative texts stay relative ("..\x", "." for nothing).
std::string normalizeWindowsPath(std::string_view path);

}  // namespace kelvane
