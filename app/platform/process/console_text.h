#pragma once

#include <string_view>

namespace kelvane::platform {

enum class ConsoleStream { output, error };

// Whether the C runtime's standard output or error is a console window,
// which takes text as characters rather than as bytes in its code page.
// Never elsewhere: a POSIX terminal reads UTF-8 bytes, and a file or pipe
// takes the bytes as they are on every system.
bool isConsoleWindow(ConsoleStream stream) noexcept;

// Writes UTF-8 `text` to that console as characters (WriteConsoleW), so it
// shows as written whatever the code page; a malformed sequence shows as
// U+FFFD. False when the console refused it.
bool writeConsoleText(ConsoleStream stream, std::string_view text) noexcept;

}  // namespace kelvane::platform
