#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// The last check before any file or folder is deleted or sent to the Recycle
// Bin. Applies Windows path rules on every platform, so the same path text
// gets the same answer in both builds.
class SafetyGuard {
public:
    // False (with a warning in the log) for paths inside the operating
    // system's own folders on any drive, for the user's document and media
    // folders (below the profile, and wherever the system says they were
    // moved), those folders themselves, and texts that are not rooted
    // (relative or drive-relative), whose target depends on a current folder.
    // Every spelling Win32 resolves to the same object gets the same answer:
    // device prefixes, admin shares of this machine, 8.3 short names, stream
    // suffixes, trailing dots and blanks, any case.
    static bool isSafeToDelete(const std::string& path);

    // The Windows-rule normal form the guard compares, case-folded: "/"
    // becomes "\", prefixes and stream suffixes go, repeated separators
    // collapse, "." and ".." resolve (never above the root), no trailing
    // separator.
    static std::string normalize(std::string_view path);
};

}  // namespace kelvane
