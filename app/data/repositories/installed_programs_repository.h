#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/repositories/installed_program_index.h"
#include "platform/registry/registry.h"

namespace kelvane {

// Reads the programs registered for uninstallation from the three Uninstall
// keys (machine 64-bit, machine 32-bit, user) afresh on every build.
class InstalledProgramsRepository {
public:
    InstalledProgramIndex build() const;

    // "InstallLocation" as a comparable path: unquoted, normalised, lower
    // case, no trailing backslash; null when nothing is left.
    static std::optional<std::string> normalizeLocation(const std::optional<std::string>& raw);

private:
    static void _readFrom(platform::RegRoot root, platform::RegView view, std::vector<InstalledProgram>& out);
};

}  // namespace kelvane
