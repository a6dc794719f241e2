#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelvane {

// Starts the window and returns the process exit code once it closes. The
// host supplies it: the Qt build's window, or a notice where there is none.
using WindowedMode = std::function<int(const std::vector<std::string>& args)>;

// The application module's entry: settles the data directory, runs a console
// command when the first argument names one, and otherwise starts the window.
int appMain(const std::vector<std::string>& args, const WindowedMode& windowedMode);

}  // namespace kelvane
