#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::platform {

// The \\?\ form of a Windows path, in which the system takes every name
// exactly as written: no trailing dots or spaces dropped, no device names
// (aux, nul) substituted, no length limit. The text is normalised first
// ("/" to "\", "." and ".." folded), because the \\?\ form would otherwise
// look for a folder literally named "..". A \\?\ or \\.\ prefix already there
// is taken off and the rest treated alike. Nullopt for texts that do not name
// one place on their own: relative ("Temp"), drive-relative ("C:Temp"),
// rooted without a drive ("\Temp"), device and volume names.
std::optional<std::string> verbatimWindowsPath(std::string_view path);

// A path that names one place whatever the current folder and drive: on
// Windows a drive path ("C:\...") or a share ("\\server\share"), elsewhere
// one that starts with "/".
bool isAbsolutePathText(std::string_view path);

// A name from a listing that can be joined onto its folder and still name
// only that entry: no separator of either kind, not "." or "..", not empty.
bool isJoinableName(std::string_view name);

}  // namespace kelvane::platform
