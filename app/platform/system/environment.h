#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::platform {

// Process environment and the executable's own location. Names are matched the
// way the OS does: case-insensitively on Windows, exactly elsewhere.
// An unset variable is nullopt; a variable set to "" is "".
std::optional<std::string> getEnv(std::string_view name);

// Sets or (with nullopt) removes a variable of this process; tests use it.
void setEnv(std::string_view name, const std::optional<std::string>& value);

// Full path of the running executable, from the OS (GetModuleFileNameW,
// /proc/self/exe); nullopt when the OS cannot tell.
std::optional<std::string> executablePath();

// The system temporary directory (GetTempPathW without the trailing
// separator; $TMPDIR or /tmp elsewhere).
std::string tempDirectory();

}  // namespace kelvane::platform
