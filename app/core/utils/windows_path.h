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

// What the local machine calls itself, for recognising its own admin shares.
struct LocalMachine {
    std::string computerName;  // "" when unknown
    std::string systemRoot;    // where \\localhost\admin$ leads, "C:\Windows" when unset
};

// The one object a path text reaches through Win32, as a plain drive or UNC
// path in normalizeWindowsPath's form. Win32 and NT prefixes go
// ("\\?\", "\\.\", "\??\", their UNC forms), admin shares of this
// machine ("\\localhost\c$", "\\127.0.0.1\c$", the computer's own name)
// become their drive, and each name loses its stream suffix (":name",
// "::$DATA") and the trailing dots and blanks Win32 drops. Names that would
// turn into "", "." or ".." that way are kept as they are: only an exact "."
// or ".." is relative. Case is kept.
std::string canonicalWindowsPath(std::string_view path, const LocalMachine& machine);

// True for a drive path with its backslash ("C:\..."), a UNC path, or a
// path from the root of the current drive ("\..."); false for relative and
// drive-relative ("C:x") texts, whose target depends on a current folder.
bool isRootedWindowsPath(std::string_view normalized);

}  // namespace kelvane
