#include "data/policy/safety_guard.h"

#include <optional>
#include <vector>

#include "core/utils/logger.h"
#include "core/utils/windows_path.h"
#include "platform/system/environment.h"
#include "platform/system/known_folders.h"
#include "platform/system/text_case.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "SafetyGuard";

// Matched name by name, the last name as a prefix, so they hold on every
// drive and also catch longer names that start with a protected one
// (system32old), exactly as a substring test on "\windows\system32" would.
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

std::vector<std::string_view> splitNames(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        std::size_t cut = path.find('\\');
        if (cut != 0) names.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return names;
}

// The part of a long name an 8.3 alias is built from: no blanks, no dots but
// the last, upper case ignored (both sides are folded already).
std::pair<std::string, std::string> shortNameParts(std::string_view name) {
    std::size_t dot = name.rfind('.');
    std::string base;
    std::string ext;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == ' ' || (c == '.' && i != dot)) continue;
        if (dot != std::string_view::npos && i > dot) {
            ext += c;
        } else if (i != dot) {
            base += c;
        }
    }
    return {base, ext};
}

// Whether `alias` ("progra~1", "docume~2.txt", "wi3f2a~1") could be the
// short name Windows generated for `name`. Deliberately loose: a path is
// refused on a possible alias even when the disk holds no such name.
bool couldBeShortAlias(std::string_view alias, std::string_view name) {
    std::size_t tilde = alias.find('~');
    if (tilde == std::string_view::npos || tilde == 0 || tilde > 6) return false;
    std::size_t dot = alias.find('.', tilde);
    std::string_view digits = alias.substr(tilde + 1, dot == std::string_view::npos ? dot : dot - tilde - 1);
    if (digits.empty() || digits.size() > 6) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    std::string_view aliasBase = alias.substr(0, tilde);
    std::string_view aliasExt = dot == std::string_view::npos ? std::string_view() : alias.substr(dot + 1);
    if (aliasExt.size() > 3) return false;
    auto [base, ext] = shortNameParts(name);
    if (!ext.starts_with(aliasExt)) return false;
    if (base.starts_with(aliasBase)) return true;
    // Past a few collisions Windows keeps two letters and adds a hash: "wi3f2a~1".
    if (aliasBase.size() == 6 && base.starts_with(aliasBase.substr(0, 2))) {
        for (char c : aliasBase.substr(2)) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        }
        return true;
    }
    return false;
}

bool sameName(std::string_view pathName, std::string_view name) {
    return pathName == name || couldBeShortAlias(pathName, name);
}

bool containsSegment(const std::vector<std::string_view>& names, std::string_view segment) {
    const std::vector<std::string_view> wanted = splitNames(segment);
    if (wanted.empty() || names.size() < wanted.size()) return false;
    for (std::size_t start = 0; start + wanted.size() <= names.size(); ++start) {
        bool match = true;
        for (std::size_t k = 0; k < wanted.size() && match; ++k) {
            std::string_view have = names[start + k];
            bool last = k + 1 == wanted.size();
            match =
                last ? (have.starts_with(wanted[k]) || couldBeShortAlias(have, wanted[k])) : sameName(have, wanted[k]);
        }
        if (match) return true;
    }
    return false;
}

// Path-wise containment: "documents2" is not inside "documents". A drive or
// share root compares with its backslash dropped ("c:" holds everything on C:).
bool isSameOrInside(const std::vector<std::string_view>& names, const std::vector<std::string_view>& folder) {
    if (folder.empty() || names.size() < folder.size()) return false;
    for (std::size_t k = 0; k < folder.size(); ++k) {
        if (!sameName(names[k], folder[k])) return false;
    }
    return true;
}

const platform::KnownFolder* findKnown(const std::vector<platform::KnownFolder>& known, std::string_view name) {
    for (const auto& k : known) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

std::optional<std::string> profileFolder() {
    auto profile = platform::getEnv("USERPROFILE");
#ifndef _WIN32
    // The Linux build runs where no USERPROFILE exists; the home folder is
    // the profile there.
    if (!profile || profile->empty()) profile = platform::getEnv("HOME");
#endif
    if (!profile || profile->empty()) return std::nullopt;
    return profile;
}

// The first rule `normal` breaks, or nullopt. `profile` and the known
// folders' paths are in the guard's normal form already.
std::optional<std::string> brokenRule(const std::string& normal, const std::optional<std::string>& profile,
                                      const std::vector<platform::KnownFolder>& known) {
    if (!isRootedWindowsPath(normal)) return "relative path";
    const std::vector<std::string_view> names = splitNames(normal);
    for (std::string_view segment : kProtectedSegments) {
        if (containsSegment(names, segment)) {
            return "protected segment \"" + std::string(segment) + "\"";
        }
    }
    for (std::string_view name : kUserFolders) {
        std::vector<std::string> folders;
        if (profile) folders.push_back(*profile + "\\" + platform::foldCase(name));
        if (const auto* moved = findKnown(known, name)) folders.push_back(moved->path);
        for (const auto& folder : folders) {
            if (isSameOrInside(names, splitNames(folder))) {
                return "user-protected dir \"" + std::string(name) + "\"";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::string SafetyGuard::normalize(std::string_view path) {
    LocalMachine machine{platform::getEnv("COMPUTERNAME").value_or(""), platform::getEnv("SystemRoot").value_or("")};
    return platform::foldCase(canonicalWindowsPath(path, machine));
}

std::string SafetyGuard::normalForm(std::string_view path) const {
    return platform::foldCase(canonicalWindowsPath(path, _machine));
}

SafetyGuard SafetyGuard::current() {
    SafetyGuard guard;
    guard._machine = {platform::getEnv("COMPUTERNAME").value_or(""), platform::getEnv("SystemRoot").value_or("")};
    guard._profile = profileFolder();
    if (guard._profile) guard._profile = guard.normalForm(*guard._profile);
    guard._known = platform::userKnownFolders();
    for (auto& folder : guard._known) folder.path = guard.normalForm(folder.path);
    return guard;
}

bool SafetyGuard::isSafeToDelete(const std::string& path) { return current().allows(path); }

bool SafetyGuard::allows(const std::string& path, std::string* normal) const {
    std::string form = normalForm(path);
    std::optional<std::string> broken = brokenRule(form, _profile, _known);
    if (normal) *normal = std::move(form);
    // Short names that exist on the disk are also checked in their long form,
    // which catches aliases of names the loose alias test does not know.
    if (!broken) {
        if (auto longForm = platform::longPathName(path)) broken = brokenRule(normalForm(*longForm), _profile, _known);
    }
    if (!broken) return true;
    AppLogger::warn("blocked by " + *broken + ": " + path, kTag);
    return false;
}

}  // namespace kelvane
