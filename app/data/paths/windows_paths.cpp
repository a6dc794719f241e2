/*
 * Builds the locations of well-known Windows folders by reading environment variables and
 * appending fixed names with join. Nothing is cached or checked for existence, so a result may
 * name a folder that is not there.
 */
#include "data/paths/windows_paths.h"

#include "core/utils/path_text.h"
#include "platform/system/environment.h"

namespace kelvane {

// Folds an unset variable into "", so callers cannot tell unset from empty.
std::string WindowsPaths::_envOr(std::string_view name) { return platform::getEnv(name).value_or(""); }

// An empty base adds no leading separator, which would point at the root of the drive: join({"",
// "Temp"}) is "Temp".
std::string WindowsPaths::join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        out = out.empty() ? std::string(part) : joinPath(out, part);
    }
    return out;
}

std::string WindowsPaths::appData() { return _envOr("APPDATA"); }
std::string WindowsPaths::localAppData() { return _envOr("LOCALAPPDATA"); }
std::string WindowsPaths::programData() { return _envOr("ProgramData"); }
std::string WindowsPaths::userTemp() { return _envOr("TEMP"); }

std::string WindowsPaths::systemRoot() {
    std::string root = _envOr("SystemRoot");
    return root.empty() ? "C:\\Windows" : root;
}

std::string WindowsPaths::windowsTemp() { return join({systemRoot(), "Temp"}); }

std::string WindowsPaths::thumbnailCacheDir() { return join({localAppData(), "Microsoft", "Windows", "Explorer"}); }

std::vector<std::string> WindowsPaths::windowsLogDirs() {
    std::string root = systemRoot();
    return {join({root, "Logs"}), join({root, "Panther"}), join({root, "SoftwareDistribution", "Download"})};
}

// For Chrome and Edge just the profile named Default is listed; Firefox profile folders have
// generated names, so their common parent is given.
std::vector<std::string> WindowsPaths::browserCachePaths() {
    std::string local = localAppData();
    return {
        join({local, "Google", "Chrome", "User Data", "Default", "Cache"}),
        join({local, "Google", "Chrome", "User Data", "Default", "Code Cache"}),
        join({local, "Microsoft", "Edge", "User Data", "Default", "Cache"}),
        join({local, "Microsoft", "Edge", "User Data", "Default", "Code Cache"}),
        join({local, "Mozilla", "Firefox", "Profiles"}),
    };
}

}  // namespace kelvane
