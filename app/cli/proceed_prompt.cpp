/*
 * Asks for consent and treats an empty or unrecognised answer as no.
 */
#include "cli/proceed_prompt.h"

#include <istream>
#include <ostream>
#include <string>

#include "cli/console_language.h"
#include "core/utils/ascii_text.h"

namespace kelvane {

bool askToProceed(std::istream& in, std::ostream& sink) {
    sink << consoleText("console.proceed");
    // The prompt must be visible before the read starts waiting.
    sink.flush();
    std::string line;
    if (!std::getline(in, line)) line.clear();
    std::string answer = toLowerAscii(trimAscii(line));
    return answer == "y" || answer == "yes";
}

}  // namespace kelvane
