/*
 * Judges a deletion from the path text alone. The path is brought to one lower-case backslash
 * form, searched for protected system fragments, then compared with a few folders below the user's
 * profile. The first hit logs a warning and refuses; a path that meets neither test is allowed.
 */
#include "core/utils/safety_guard.h"

#include <vector>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "core/utils/windows_path.h"
#include "data/platform/environment.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "SafetyGuard";

// Plain substring tests, so they hold on every drive and also catch longer
// names that start with a protected one (system32old).
constexpr std::string_view kProtectedSegments[] = {
    "\\windows\\system32",
    "\\windows\\syswow64",
    "\\windows\\winsxs",
    "\\windows\\servicing",
    "\\program files\\windowsapps",
    "\\program files\\modifiablewindowsapps",
    "\\program files\\common files",
    "\\program files (x86)\\common files",
    "\\program files\\internet explorer",
    "\\program files (x86)\\internet explorer",
    "\\program files\\windows defender",
    "\\program files\\windows nt",
    "\\program files (x86)\\windows nt",
    "\\users\\public\\desktop",
    "\\$recycle.bin",
};

constexpr std::string_view kUserFolders[] = {"Documents", "Desktop", "Pictures", "Videos", "Music"};

// Path-wise containment: "documents2" is not inside "documents".
bool isSameOrInside(std::string_view path, std::string_view folder) {
    // A folder that already ends in a backslash has used up the separator, so a longer path with
    // that prefix counts as inside without looking at the next character.
    if (!path.starts_with(folder)) return false;
    return path.size() == folder.size() || path[folder.size()] == '\\' || folder.ends_with('\\');
}

}  // namespace

std::string SafetyGuard::_normalize(std::string_view path) {
    return toLowerAscii(normalizeWindowsPath(path));
}

bool SafetyGuard::isSafeToDelete(const std::string& path) {
    // The protected fragments are lower case with backslashes, so they match only this form:
    // "D:/Windows/System32/x.dll" becomes "d:\windows\system32\x.dll" and hits the first entry.
    const std::string n = _normalize(path);
    for (std::string_view segment : kProtectedSegments) {
        if (n.find(segment) != std::string::npos) {
            AppLogger::warn("blocked by protected segment \"" + std::string(segment) + "\": " + path, kTag);
            return false;
        }
    }
    auto profile = platform::getEnv("USERPROFILE");
    if (!profile || profile->empty()) return true;
    // Normalised like the path itself, so "C:/Users/Ann\" still guards
    // C:\Users\Ann\Documents.
    const std::string home = _normalize(*profile);
    for (std::string_view name : kUserFolders) {
        // A profile at a drive root normalises to "c:\" and keeps its backslash; a second one
        // would build a folder text that no normalised path starts with.
        std::string folder = home.empty() || home.ends_with('\\') ? home : home + "\\";
        folder += toLowerAscii(name);
        if (isSameOrInside(n, folder)) {
            AppLogger::warn("blocked by user-protected dir \"" + std::string(name) + "\": " + path, kTag);
            return false;
        }
    }
    return true;
}

}  // namespace kelvane
