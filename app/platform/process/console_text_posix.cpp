#include "platform/process/console_text.h"

namespace kelvane::platform {

bool isConsoleWindow(ConsoleStream) noexcept { return false; }

bool writeConsoleText(ConsoleStream, std::string_view) noexcept { return false; }

}  // namespace kelvane::platform
