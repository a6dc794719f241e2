/*
 * Decides whether a leftover registry key may be deleted. The path is folded, split into names and
 * rejoined with single backslashes, then tested for depth, root, branch and the protected tables.
 * The first failed test refuses it.
 */
#include "data/policy/registry_safety_guard.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "platform/system/text_case.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "RegistrySafetyGuard";

// Protects these keys but not what lies below them. Only "hklm\software\wow6432node" gets as far
// as this table; the others have fewer than three names and fail the depth test first.
constexpr std::array<std::string_view, 5> kProtectedExact = {
    "hklm", "hkcu", "hklm\\software", "hklm\\software\\wow6432node", "hkcu\\software",
};

// Each covers the key itself and everything below it. Entries must be lower case with single
// backslashes, as they are compared with the folded, rejoined path.
constexpr std::array<std::string_view, 18> kProtectedPrefixes = {
    "hklm\\software\\microsoft",
    "hklm\\software\\wow6432node\\microsoft",
    "hklm\\software\\classes",
    "hklm\\software\\wow6432node\\classes",
    "hklm\\software\\clients",
    "hklm\\software\\wow6432node\\clients",
    "hklm\\software\\policies",
    "hklm\\software\\wow6432node\\policies",
    "hklm\\software\\registeredapplications",
    "hklm\\software\\wow6432node\\registeredapplications",
    "hklm\\system",
    "hklm\\security",
    "hklm\\sam",
    "hklm\\hardware",
    "hkcu\\software\\microsoft",
    "hkcu\\software\\classes",
    "hkcu\\software\\policies",
    "hkcu\\software\\registeredapplications",
};

// Returns false so that a caller can log and refuse in one statement.
bool refuse(const std::string& why, const std::string& key) {
    AppLogger::warn("blocked: " + why + " (" + key + ")", kTag);
    return false;
}

}  // namespace

bool RegistrySafetyGuard::isSafeToDelete(const std::string& keyPath) {
    // Folded the way Windows compares key names, so no spelling of a
    // protected key in another case slips past the ASCII-only tables.
    std::string k = platform::foldCase(keyPath);
    std::replace(k.begin(), k.end(), '/', '\\');
    k = std::string(trimAscii(k));
    if (k.empty()) return false;

    // The views point into `k`, which must stay unchanged while they are in use.
    std::vector<std::string_view> parts;
    std::string_view rest = k;
    while (!rest.empty()) {
        auto cut = rest.find('\\');
        std::string_view part = rest.substr(0, cut);
        if (!part.empty()) parts.push_back(part);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }

    // Compared in the rejoined form: a trailing or doubled backslash must not
    // slip a protected key past the exact and prefix tests.
    std::string joined;
    for (std::string_view part : parts) {
        if (!joined.empty()) joined += '\\';
        joined += part;
    }

    // "HKLM\SOFTWARE\" has two names and stops here; "HKLM\SOFTWARE\Acme" has three and goes on.
    if (parts.size() < 3) return refuse("registry key too shallow", k);
    // Roots must be abbreviated: "HKEY_LOCAL_MACHINE" written out is refused.
    if (parts[0] != "hklm" && parts[0] != "hkcu") return refuse("only HKLM/HKCU allowed", k);
    if (parts[1] != "software") return refuse("only SOFTWARE branch allowed", k);
    for (std::string_view exact : kProtectedExact) {
        if (joined == exact) return refuse("protected exact key", k);
    }
    for (std::string_view prefix : kProtectedPrefixes) {
        std::string_view key = joined;
        // Equality is tested first, so the index stays within the key. The backslash keeps
        // "hklm\software\clientsoft" from matching "hklm\software\clients".
        if (key == prefix || (key.starts_with(prefix) && key[prefix.size()] == '\\')) {
            return refuse("protected prefix \"" + std::string(prefix) + "\"", k);
        }
    }
    return true;
}

}  // namespace kelvane
