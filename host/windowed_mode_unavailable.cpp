#include <iostream>

#include "cli/console_language.h"
#include "windowed_mode.h"

namespace kelvane {

// Builds without Qt (the Windows cross build here) carry the console commands
// only; say so instead of silently doing nothing.
int runWindowedMode(const std::vector<std::string>&) {
    ConsoleLanguage language(settingsLanguage());
    std::cerr << consoleText("console.no-window") << '\n';
    return 2;
}

}  // namespace kelvane
