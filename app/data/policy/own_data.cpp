/*
 * Recognizes Kelvane's own folders and registry key so that scans and removals can pass them by.
 * The constructor gathers each folder's normal forms, as written and resolved, and the path
 * queries compare against those. Registry paths take a separate route through keyForm and need no
 * instance. Walk applies the folders to one depth-first walk and remembers between calls which
 * folder it is passing, so it must see the entries in walk order.
 */
#include "data/policy/own_data.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/utils/ascii_text.h"
#include "core/utils/windows_path.h"
#include "data/paths/app_paths.h"
#include "data/policy/safety_guard.h"
#include "platform/system/text_case.h"

namespace kelvane {
namespace {

// QSettings("Kelvane", "Kelvane") keeps the window's preferences in
// HKCU\Software\Kelvane\Kelvane; nothing of Kelvane writes below HKLM.
constexpr std::array<std::string_view, 1> kOwnKeys = {"hkcu\\software\\kelvane"};

// Path-wise, on normal forms: "kelvane2" is not inside "kelvane".
bool sameOrInside(std::string_view inner, std::string_view outer) {
    if (!inner.starts_with(outer)) return false;
    return inner.size() == outer.size() || outer.ends_with('\\') || inner[outer.size()] == '\\';
}

// Checked both ways because deleting a parent takes its contents along: "hkcu\software" and
// "hkcu\software\kelvane\kelvane" are both related to the own key.
bool related(std::string_view a, std::string_view b) { return sameOrInside(a, b) || sameOrInside(b, a); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Folded, "\" between names and none doubled, the root as its short name.
std::string keyForm(std::string_view displayPath) {
    std::string folded = platform::foldCase(trimAscii(displayPath));
    std::string out;
    std::string_view rest = folded;
    while (!rest.empty()) {
        const auto cut = std::find_if(rest.begin(), rest.end(), isSeparator) - rest.begin();
        std::string_view name = rest.substr(0, static_cast<std::size_t>(cut));
        // Only the first name can be a root, hence the test on `out`.
        // "HKEY_CURRENT_USER/Software\\Kelvane\" becomes "hkcu\software\kelvane".
        if (out.empty() && name == "hkey_current_user") name = "hkcu";
        if (out.empty() && name == "hkey_local_machine") name = "hklm";
        if (!name.empty()) out += (out.empty() ? "" : "\\") + std::string(name);
        // Without a separator left, cut + 1 would pass the end, so the step is capped at what
        // remains.
        rest.remove_prefix(std::min(rest.size(), static_cast<std::size_t>(cut) + 1));
    }
    return out;
}

}  // namespace

OwnData::OwnData(platform::FileSystem& fs) : _fs(fs) {
    for (const std::string& folder : {AppPaths::peekDataDir(), AppPaths::registryBackupDir()}) {
        if (folder.empty()) continue;
        for (std::string& form : _forms(folder)) {
            // Unrooted forms are dropped, and so are repeats, as when a folder leads nowhere else
            // and both its forms are equal.
            if (!isRootedWindowsPath(form) || std::find(_folders.begin(), _folders.end(), form) != _folders.end()) {
                continue;
            }
            // Taken before `form` is moved away on the next line.
            _lastNames.push_back(form.substr(form.rfind('\\') + 1));
            _folders.push_back(std::move(form));
        }
    }
}

std::vector<std::string> OwnData::_forms(const std::string& path) const {
    std::vector<std::string> forms = {SafetyGuard::normalize(path)};
    platform::ResolvedPath resolved = _fs.resolve(path);
    if (resolved.path) forms.push_back(SafetyGuard::normalize(*resolved.path));
    return forms;
}

bool OwnData::holds(const std::string& path) const {
    for (const std::string& form : _forms(path)) {
        if (holdsNormalForm(form)) return true;
    }
    return false;
}

bool OwnData::holdsNormalForm(const std::string& normal) const {
    return std::any_of(_folders.begin(), _folders.end(),
                       [&normal](const std::string& folder) { return related(normal, folder); });
}

bool OwnData::holdsKey(const std::string& displayPath) {
    const std::string key = keyForm(displayPath);
    return std::any_of(kOwnKeys.begin(), kOwnKeys.end(), [&](std::string_view own) { return related(key, own); });
}

// Keeps a reference to `own`, which must outlive the walk.
OwnData::Walk::Walk(const OwnData& own, const std::string& root) : _own(own), _root(root) {
    platform::ResolvedPath resolved = own._fs.resolve(root);
    if (resolved.path && *resolved.path != root) {
        _resolvedRoot = *resolved.path;
        // The walk's paths go on after the root with a separator of their own.
        if (!_resolvedRoot.empty() && isSeparator(_resolvedRoot.back())) _resolvedRoot.pop_back();
    }
    std::vector<std::string> forms = {SafetyGuard::normalize(root)};
    // Uses the path as resolved, not the trimmed copy, so a drive root keeps its backslash.
    if (!_resolvedRoot.empty()) forms.push_back(SafetyGuard::normalize(*resolved.path));
    for (const std::string& form : forms) {
        for (const std::string& folder : own._folders) {
            // One direction only: a root that merely holds an own folder must still be walked.
            _whole = _whole || sameOrInside(form, folder);
        }
    }
}

bool OwnData::Walk::skips(const std::string& path, const platform::DirEntry& entry) {
    if (_whole) return true;
    // Depth first: the entries below a folder come right after it, so the
    // one folder being left out is passed once its last entry went by.
    if (!_skipping.empty()) {
        // The separator test keeps a sibling "kelvane2" from being skipped along with "kelvane".
        if (path.size() > _skipping.size() && path.starts_with(_skipping) && isSeparator(path[_skipping.size()])) {
            return true;
        }
        // The entry that ends the skip is not let through yet; it may be an own folder itself and
        // goes on to the checks below.
        _skipping.clear();
    }
    if (entry.type != platform::EntryType::directory) return false;
    const std::string name = platform::foldCase(entry.name);
    // Cheap filter: most folders leave here before any path is normalized.
    if (std::find(_own._lastNames.begin(), _own._lastNames.end(), name) == _own._lastNames.end()) return false;
    std::vector<std::string> forms = {SafetyGuard::normalize(path)};
    // Reached through a link in the root, the folder's own spelling starts
    // where the root really leads.
    if (!_resolvedRoot.empty() && path.starts_with(_root)) {
        std::string_view below = std::string_view(path).substr(_root.size());
        if (!_root.empty() && isSeparator(_root.back())) {
            // A root ending in a separator leaves `below` without one. Root "d:\" leading to
            // "c:\data" turns "d:\apps\kelvane" into "c:\data\apps\kelvane".
            forms.push_back(SafetyGuard::normalize(_resolvedRoot + "\\" + std::string(below)));
        } else if (below.empty() || isSeparator(below.front())) {
            forms.push_back(SafetyGuard::normalize(_resolvedRoot + std::string(below)));
        }
    }
    for (const std::string& form : forms) {
        // Equality is enough, since a walk from above meets the folder before its contents.
        if (std::find(_own._folders.begin(), _own._folders.end(), form) != _own._folders.end()) {
            // Kept as the walk spells it, not in normal form, because the next paths are compared
            // with it unnormalized.
            _skipping = path;
            return true;
        }
    }
    return false;
}

}  // namespace kelvane
