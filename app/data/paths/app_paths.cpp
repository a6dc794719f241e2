/*
 * Chooses the data folder on first read and keeps the choice in one process-wide State behind a
 * mutex. dataDir() triggers _initSync, which asks _decide for the location, tries to create it and
 * logs the mode; later reads return the stored text. peekDataDir runs the same decision but stores
 * nothing, and the test resets clear the State so the next read starts over.
 */
#include "data/paths/app_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "data/paths/windows_paths.h"
#include "platform/system/environment.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "AppPaths";
constexpr const char* kMarker = "portable.flag";
constexpr const char* kPortableFolder = "data";
constexpr const char* kInstalledFolder = "Kelvane";
constexpr const char* kSettingsFile = "settings.json";

struct State {
    bool initialised = false;
    bool portable = false;
    std::string dataDir;
    // Tells "no override" apart from an override of nullopt, which is a meaningful value.
    bool exeDirOverridden = false;
    std::optional<std::string> exeDirOverride;
};

// Recursive because dataDir() holds the lock while _initSync and _executableDirectory take it
// again on the same thread; a plain mutex would deadlock.
std::recursive_mutex& stateMutex() {
    static std::recursive_mutex m;
    return m;
}
State& state() {
    static State s;
    return s;
}

std::string fallbackFolderName() {
    std::string name = kInstalledFolder;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "." + name;
}

}  // namespace

std::string AppPaths::dataDir() {
    std::lock_guard lock(stateMutex());
    if (!state().initialised) _initSync();
    return state().dataDir;
}

bool AppPaths::isPortable() {
    std::lock_guard lock(stateMutex());
    return state().portable;
}

std::string AppPaths::settingsFile() { return joinPath(dataDir(), kSettingsFile); }

std::optional<std::string> AppPaths::_executableDirectory() {
    {
        std::lock_guard lock(stateMutex());
        if (state().exeDirOverridden) return state().exeDirOverride;
    }
    auto exe = platform::executablePath();
    if (!exe) return std::nullopt;
    auto parent = toFsPath(*exe).parent_path();
    if (parent.empty()) return std::nullopt;
    return fromFsPath(parent);
}

AppPaths::Decision AppPaths::_decide() {
    if (auto exeDir = _executableDirectory()) {
        std::error_code ec;
        // The error_code overload does not throw on a file system error, so a marker that cannot
        // be examined counts as absent and the installed mode is chosen.
        if (std::filesystem::is_regular_file(toFsPath(joinPath(*exeDir, kMarker)), ec)) {
            return {true, joinPath(*exeDir, kPortableFolder)};
        }
    }
    auto appData = platform::getEnv("APPDATA");
    if (appData && !appData->empty()) return {false, joinPath(*appData, kInstalledFolder)};
    // Without APPDATA the folder is ".kelvane" below the first of these that is set, for example
    // "/home/user/.kelvane" from HOME.
    std::string base;
    if (auto profile = platform::getEnv("USERPROFILE")) {
        base = *profile;
    } else if (auto home = platform::getEnv("HOME")) {
        base = *home;
    } else {
        base = platform::tempDirectory();
    }
    return {false, joinPath(base, fallbackFolderName())};
}

void AppPaths::_initSync() {
    std::lock_guard lock(stateMutex());
    State& s = state();
    // Set before the work below, so a nested dataDir() call on this thread would not start a
    // second initialisation.
    s.initialised = true;
    Decision decision = _decide();
    s.portable = decision.portable;
    s.dataDir = std::move(decision.dataDir);
    _ensureDir(s.dataDir);
    AppLogger::info((s.portable ? "portable mode at " : "installed mode at ") + s.dataDir, kTag);
}

std::string AppPaths::peekDataDir() {
    std::lock_guard lock(stateMutex());
    return state().initialised ? state().dataDir : _decide().dataDir;
}

std::string AppPaths::registryBackupDir() {
    std::string appData = WindowsPaths::appData();
    return WindowsPaths::join({appData.empty() ? platform::tempDirectory() : appData, kInstalledFolder, "backups"});
}

// A failure is logged and not returned, so a path from dataDir() is no proof that the folder
// exists.
void AppPaths::_ensureDir(const std::string& path) {
    std::error_code ec;
    auto fsPath = toFsPath(path);
    if (std::filesystem::is_directory(fsPath, ec)) return;
    std::filesystem::create_directories(fsPath, ec);
    if (ec) AppLogger::warn("failed to create " + path + ": " + ec.message(), kTag);
}

void AppPaths::resetForTesting() {
    std::lock_guard lock(stateMutex());
    state() = State{};
}

void AppPaths::resetForTesting(std::optional<std::string> executableDir) {
    std::lock_guard lock(stateMutex());
    // The reset comes first, as it would wipe the override set below.
    state() = State{};
    state().exeDirOverridden = true;
    state().exeDirOverride = std::move(executableDir);
}

}  // namespace kelvane
