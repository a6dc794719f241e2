#include <iostream>

#include "windowed_mode.h"

namespace kelvane {

// Builds without Qt (the Windows cross build here) carry the console commands
// only; say so instead of silently doing nothing.
int runWindowedMode(const std::vector<std::string>&) {
    std::cerr << "kelvane: this build has no window; use the console commands "
                 "(kelvane --help)\n";
    return 2;
}

}  // namespace kelvane
