#include "cli/help_text.h"

#include <ostream>
#include <string_view>

#include "cli/console_language.h"

namespace kelvane {
namespace {

constexpr std::string_view kVersionLine = "kelvane " KELVANE_VERSION " (Community)";

}  // namespace

void printHelp(std::ostream& sink) { sink << consoleText("console.help") << '\n'; }

void printVersion(std::ostream& sink) { sink << kVersionLine << '\n'; }

}  // namespace kelvane
