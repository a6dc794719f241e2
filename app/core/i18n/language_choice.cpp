#include "core/i18n/language_choice.h"

#include "core/utils/ascii_text.h"

namespace kelvane {

std::string chosenLanguage(std::string_view stored, std::string_view systemLanguage) {
    if (stored == "zh" || stored == "en") return std::string(stored);
    // "en_US.UTF-8@euro" and "en-US" alike: the language is what comes first.
    const std::string language = toLowerAscii(systemLanguage.substr(0, systemLanguage.find_first_of("_-.@")));
    if (language.empty() || language == "c" || language == "posix" || language == "en") return "en";
    return "zh";
}

}  // namespace kelvane
