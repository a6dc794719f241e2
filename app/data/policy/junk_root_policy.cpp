#include "data/policy/junk_root_policy.h"

#include <vector>

#include "data/policy/safety_guard.h"
#include "platform/system/environment.h"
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

// The folders whose own files are never junk, as texts from the environment.
std::vector<std::string> wholeFolders() {
    std::vector<std::string> folders;
    auto add = [&](std::string_view name) {
        if (auto value = platform::getEnv(name); value && !value->empty()) folders.push_back(*value);
    };
    add("USERPROFILE");
    if (!platform::getEnv("USERPROFILE")) add("HOME");
    folders.push_back(WindowsPaths::systemRoot());
    add("windir");
    add("ProgramFiles");
    add("ProgramFiles(x86)");
    add("ProgramW6432");
    return folders;
}

}  // namespace

JunkRootPolicy::JunkRootPolicy(platform::FileSystem& fs) : _fs(fs) {}

std::optional<std::string> JunkRootPolicy::refusal(const std::string& root) const {
    auto refuse = [&](const std::string& why) {
        return std::optional<std::string>("refused root " + root + ": " + why);
    };
    if (!platform::isAbsolutePathText(root)) return refuse("not an absolute path");
    if (!SafetyGuard::isSafeToDelete(root)) return refuse("a protected folder");
    platform::ResolvedPath resolved = _fs.resolve(root);
    if (resolved.error) return refuse("cannot tell where it leads (" + *resolved.error + ")");
    if (!resolved.path) return std::nullopt;
    const std::string& real = *resolved.path;
    const std::string n = SafetyGuard::normalize(real);
    if (isDriveRoot(n)) return refuse("leads to the drive root " + real);
    for (const std::string& folder : wholeFolders()) {
        // Compared both as written and where it leads: the profile may
        // itself be reached through a link.
        platform::ResolvedPath target = _fs.resolve(folder);
        if (SafetyGuard::normalize(folder) == n || (target.path && SafetyGuard::normalize(*target.path) == n)) {
            return refuse("leads to " + real + ", which is not a junk folder");
        }
    }
    if (!SafetyGuard::isSafeToDelete(real)) return refuse("leads to the protected folder " + real);
    return std::nullopt;
}

}  // namespace kelvane
