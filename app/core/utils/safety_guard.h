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
    // system's own folders on any drive, and for the user's document and
    // media folders below %USERPROFILE%, or those folders themselves.
    static bool isSafeToDelete(const std::string& path);

    // Windows-rule normal form, lower-cased: "/" becomes "\", repeated
    // separators collapse, "." and ".." resolve (never above the root), no
    // trailing separator.
    static std::string _normalize(std::string_view path);
};

}  // namespace kelvane
