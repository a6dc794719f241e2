#include "data/policy/junk_root_policy.h"

#include <algorithm>
#include <vector>

#include "data/policy/safety_guard.h"
#include "core/utils/path_text.h"
#include "platform/system/environment.h"
#include "platform/system/known_folders.h"
#include "platform/system/text_case.h"
#include "platform/files/verbatim_path.h"
#include "data/paths/windows_paths.h"

namespace kelvane {
namespace {

// "C:\", "\\server\share" and (in the stand-in build) "/" all normalise to a
// text with no folder below the root.
bool isDriveRoot(const std::string& n) {
    if (n == "\\") return true;
    if (n.size() == 3 && n[1] == ':' && n[2] == '\\') return true;
    if (n.starts_with("\\\\")) {
        auto server = n.find('\\', 2);
        return server != std::string::npos && n.find('\\', server + 1) == std::string::npos;
    }
    return false;
}

// A place a junk root must neither be nor hold: its text as the
// environment or the shell gives it, and its normal forms as written and,
// when it is there, where it leads (the profile may itself be reached
// through a link).
struct Place {
    std::string text;
    std::vector<std::string> forms;
    bool there = false;
};

std::string parentOf(const std::string& normal) {
    const std::size_t cut = normal.rfind('\\');
    return cut == std::string::npos ? std::string() : normal.substr(0, cut);
}

// Path-wise, on normal forms: "c:\users2" does not hold "c:\users\ann".
bool holdsInside(const std::string& outer, const std::string& inner) {
    return inner.size() > outer.size() && inner.starts_with(outer) &&
           (outer.ends_with('\\') || inner[outer.size()] == '\\');
}

bool isNamed(const platform::DirEntry& entry, std::string_view folded) {
    return entry.type == platform::EntryType::directory && platform::foldCase(entry.name) == folded;
}

}  // namespace

JunkRootPolicy::JunkRootPolicy(platform::FileSystem& fs) : _fs(fs) {}

std::vector<std::string> JunkRootPolicy::_forms(const std::string& text) const {
    std::vector<std::string> forms = {SafetyGuard::normalize(text)};
    platform::ResolvedPath target = _fs.resolve(text);
    if (target.path) forms.push_back(SafetyGuard::normalize(*target.path));
    return forms;
}

std::vector<std::string> JunkRootPolicy::_profilesFolders(const std::vector<std::string>& profileForms) {
    std::vector<std::string> folders;
    for (const std::string& form : profileForms) {
        std::string parent = parentOf(form);
        // A profile right below a drive root has no folder of profiles.
        if (!parent.empty() && !isDriveRoot(parent) && !isDriveRoot(parent + "\\")) folders.push_back(parent);
    }
    return folders;
}

std::optional<std::string> JunkRootPolicy::_heldSystemFolder(const std::string& real) const {
    // A copy of a system drive in a folder (a mounted image, another
    // installation) is no system the environment names, but walking it
    // would offer its profiles, Windows and programs as junk.
    platform::DirListing listing = _fs.list(real);
    for (const platform::DirEntry& entry : listing.entries) {
        if (isNamed(entry, "program files") || isNamed(entry, "program files (x86)") || isNamed(entry, "users")) {
            return joinPath(real, entry.name);
        }
        if (isNamed(entry, "windows")) {
            const std::string windows = joinPath(real, entry.name);
            platform::DirListing inside = _fs.list(windows);
            for (const platform::DirEntry& child : inside.entries) {
                if (isNamed(child, "system32")) return windows;
            }
        }
    }
    return std::nullopt;
}

std::optional<Message> JunkRootPolicy::refusal(const std::string& root) const {
    using Params = decltype(Message::params);
    auto refuse = [&](std::string_view why, Params more = {}) {
        Params params{{"root", root}};
        params.insert(params.end(), more.begin(), more.end());
        return std::optional<Message>(Message{"scan.refused." + std::string(why), std::move(params)});
    };
    if (!platform::isAbsolutePathText(root)) return refuse("relative");
    if (!SafetyGuard::isSafeToDelete(root)) return refuse("protected");
    platform::ResolvedPath resolved = _fs.resolve(root);
    if (resolved.error) return refuse("unresolved", {{"detail", *resolved.error}});
    if (!resolved.path) return std::nullopt;
    const std::string& real = *resolved.path;
    const std::string n = SafetyGuard::normalize(real);
    if (isDriveRoot(n)) return refuse("drive-root", {{"real", real}});

    std::vector<Place> places;
    auto add = [&](const std::string& text) {
        if (text.empty()) return;
        std::vector<std::string> forms = _forms(text);
        const bool there = forms.size() > 1;
        places.push_back({text, std::move(forms), there});
    };
    auto fromEnv = [&](std::string_view name) {
        if (auto value = platform::getEnv(name)) add(*value);
    };
    std::optional<std::string> profile = platform::getEnv("USERPROFILE");
    if (!profile) profile = platform::getEnv("HOME");
    std::vector<std::string> profilesFolders;
    if (profile && !profile->empty()) {
        add(*profile);
        profilesFolders = _profilesFolders(places.back().forms);
    }
    add(WindowsPaths::systemRoot());
    fromEnv("windir");
    fromEnv("ProgramFiles");
    fromEnv("ProgramFiles(x86)");
    fromEnv("ProgramW6432");
    for (const platform::KnownFolder& known : platform::userKnownFolders()) add(known.path);

    for (const Place& place : places) {
        if (std::find(place.forms.begin(), place.forms.end(), n) != place.forms.end()) {
            return refuse("not-junk", {{"real", real}});
        }
    }
    // The folder of profiles and, by the usual layout, every profile in it.
    for (const std::string& folder : profilesFolders) {
        if (n == folder || parentOf(n) == folder) return refuse("not-junk", {{"real", real}});
    }
    // Only a place that is there can be lost by walking what holds it.
    for (const Place& place : places) {
        if (!place.there) continue;
        for (const std::string& form : place.forms) {
            if (holdsInside(n, form)) return refuse("holds", {{"real", real}, {"held", place.text}});
        }
    }
    if (!SafetyGuard::isSafeToDelete(real)) return refuse("protected-target", {{"real", real}});
    if (auto held = _heldSystemFolder(real)) return refuse("holds", {{"real", real}, {"held", *held}});
    return std::nullopt;
}

}  // namespace kelvane
