#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "domain/entities/installed_program.h"

namespace kelvane {

// Starts the uninstaller a program registered for itself (its trimmed
// UninstallString, never QuietUninstallString) through the shell with the
// verb "open" and no command interpreter. It neither waits for nor watches
// the uninstaller: true means the shell accepted the request.
class UninstallerService {
public:
    static bool launch(const InstalledProgram& program);

    // The file to start and its arguments ("" when none): a leading quoted
    // path, or else the text up to the first ".exe" followed by a blank or tab.
    static std::pair<std::string, std::string> splitCommand(std::string_view command);
};

}  // namespace kelvane
