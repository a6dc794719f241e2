#pragma once

#include <string>
#include <vector>

namespace kelvane {

// Opens the main window and returns the exit code once it closes.
int runWindowedMode(const std::vector<std::string>& args);

}  // namespace kelvane
