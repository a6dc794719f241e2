#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane::platform {

// Hands `file` to the shell with the verb "open", no owner window, no working
// directory, shown normally, and returns at once. `arguments` nullopt passes
// no parameter text at all. The result is ShellExecuteW's: above 32 means
// started; 32 or less is its error code (2 file not found, 5 access denied).
// Off Windows the file is started directly with its arguments split the
// Windows way, without a shell, and left to run on its own.
std::int64_t shellExecuteOpen(const std::string& file, const std::optional<std::string>& arguments);

}  // namespace kelvane::platform
