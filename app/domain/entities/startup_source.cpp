/*
 * Names the startup sources and sorts them along two independent lines: folder or registry, and
 * machine-wide or per user. The functions are pure and look only at the enum value, so
 * startupFolderCommon counts as both a folder and machine-wide.
 */
#include "domain/entities/startup_source.h"

namespace kelvane {

std::string toString(StartupSource source) {
    switch (source) {
        case StartupSource::registryRunCurrentUser: return "registryRunCurrentUser";
        case StartupSource::registryRunLocalMachine: return "registryRunLocalMachine";
        case StartupSource::registryRunOnceCurrentUser: return "registryRunOnceCurrentUser";
        case StartupSource::registryRunOnceLocalMachine: return "registryRunOnceLocalMachine";
        case StartupSource::registryRunWow6432: return "registryRunWow6432";
        case StartupSource::startupFolderUser: return "startupFolderUser";
        case StartupSource::startupFolderCommon: return "startupFolderCommon";
    }
    return "unknown";
}

bool isStartupFolder(StartupSource source) {
    return source == StartupSource::startupFolderUser || source == StartupSource::startupFolderCommon;
}

bool isMachineWide(StartupSource source) {
    switch (source) {
        case StartupSource::registryRunLocalMachine:
        case StartupSource::registryRunOnceLocalMachine:
        case StartupSource::registryRunWow6432:
        case StartupSource::startupFolderCommon: return true;
        // The per-user sources land here. A new machine-wide source needs its own case above, or
        // it is silently taken for a per-user one.
        default: return false;
    }
}

}  // namespace kelvane
