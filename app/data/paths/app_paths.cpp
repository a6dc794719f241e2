#include "data/paths/app_paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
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
    bool exeDirOverridden = false;
    std::optional<std::string> exeDirOverride;
};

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

void AppPaths::_initSync() {
    std::lock_guard lock(stateMutex());
    State& s = state();
    s.initialised = true;

    if (auto exeDir = _executableDirectory()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(toFsPath(joinPath(*exeDir, kMarker)), ec)) {
            s.portable = true;
            s.dataDir = joinPath(*exeDir, kPortableFolder);
            _ensureDir(s.dataDir);
            AppLogger::info("portable mode at " + s.dataDir, kTag);
            return;
        }
    }

    s.portable = false;
    auto appData = platform::getEnv("APPDATA");
    if (appData && !appData->empty()) {
        s.dataDir = joinPath(*appData, kInstalledFolder);
    } else {
        std::string base;
        if (auto profile = platform::getEnv("USERPROFILE")) {
            base = *profile;
        } else if (auto home = platform::getEnv("HOME")) {
            base = *home;
        } else {
            base = platform::tempDirectory();
        }
        s.dataDir = joinPath(base, fallbackFolderName());
    }
    _ensureDir(s.dataDir);
    AppLogger::info("installed mode at " + s.dataDir, kTag);
}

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
    state() = State{};
    state().exeDirOverridden = true;
    state().exeDirOverride = std::move(executableDir);
}

}  // namespace kelvane
