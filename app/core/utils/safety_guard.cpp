#include "core/utils/safety_guard.h"

#include <vector>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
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

bool isDrive(std::string_view segment) {
    return segment.size() == 2 && segment[1] == ':';
}

// Path-wise containment: "documents2" is not inside "documents".
bool isSameOrInside(std::string_view path, std::string_view folder) {
    if (!path.starts_with(folder)) return false;
    return path.size() == folder.size() || path[folder.size()] == '\\' || folder.ends_with('\\');
}

}  // namespace

std::string SafetyGuard::_normalize(std::string_view path) {
    std::string text = toLowerAscii(path);
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    const bool rooted = !text.empty() && text.front() == '\\';
    std::vector<std::string_view> segments;
    std::string_view rest = text;
    while (!rest.empty()) {
        auto cut = rest.find('\\');
        std::string_view segment = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            const bool atRoot = segments.empty() ? rooted : isDrive(segments.back()) && segments.size() == 1;
            if (!segments.empty() && segments.back() != ".." && !atRoot) {
                segments.pop_back();
            } else if (!atRoot) {
                segments.push_back(segment);  // a relative path climbing above its start
            }
            continue;
        }
        segments.push_back(segment);
    }
    std::string out = rooted ? "\\" : "";
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '\\';
        out += segments[i];
    }
    return out;
}

bool SafetyGuard::isSafeToDelete(const std::string& path) {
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
