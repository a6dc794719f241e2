#pragma once

#include <string>
#include <string_view>

#include "core/i18n/app_localizations.h"
#include "core/utils/grouped_number.h"

namespace kelvane {

// The words the console reports in. CliRunner sets the language for the
// command it runs (from the settings file, as the window reads it); outside
// a command it is English.
const AppLocalizations& consoleWords();

// The text of `key` in the console's language.
inline std::string consoleText(std::string_view key, const AppLocalizations::Params& params = {}) {
    return consoleWords().t(key, params);
}
inline std::string consoleText(const Message& message) { return consoleWords().t(message); }
// A counted phrase ("1 file", "3 files") for a sentence that counts more than one thing.
inline std::string consoleCount(std::string_view key, long long n) {
    return consoleText(key, {{"n", groupedNumber(n)}});
}

// Sets the console's language while it lives and puts the one before back.
class ConsoleLanguage {
public:
    explicit ConsoleLanguage(std::string languageCode);
    ~ConsoleLanguage();
    ConsoleLanguage(const ConsoleLanguage&) = delete;
    ConsoleLanguage& operator=(const ConsoleLanguage&) = delete;

private:
    AppLocalizations _previous;
};

// The language the settings file in the data directory chooses, with the
// system's interface language for "system" or no choice.
std::string settingsLanguage();

}  // namespace kelvane
