#pragma once

#include <array>
#include <string>

namespace kelvane {

// Where a startup item was found. The order is the order of scanning groups,
// page sections and the group map.
enum class StartupSource {
    registryRunCurrentUser,
    registryRunLocalMachine,
    registryRunOnceCurrentUser,
    registryRunOnceLocalMachine,
    registryRunWow6432,  // HKLM Run in the 32-bit view
    startupFolderUser,
    startupFolderCommon,
};

inline constexpr std::array<StartupSource, 7> kAllStartupSources = {
    StartupSource::registryRunCurrentUser,     StartupSource::registryRunLocalMachine,
    StartupSource::registryRunOnceCurrentUser, StartupSource::registryRunOnceLocalMachine,
    StartupSource::registryRunWow6432,         StartupSource::startupFolderUser,
    StartupSource::startupFolderCommon,
};

// The member name, e.g. "registryRunWow6432": part of every item id, so it
// must never change.
std::string toString(StartupSource source);

bool isStartupFolder(StartupSource source);
// Machine-wide places: changing them needs administrator rights.
bool isMachineWide(StartupSource source);

}  // namespace kelvane
