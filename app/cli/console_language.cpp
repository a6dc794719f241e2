#include "cli/console_language.h"

#include "core/i18n/language_choice.h"
#include "data/paths/app_paths.h"
#include "data/services/settings_store.h"
#include "platform/system/ui_language.h"

namespace kelvane {
namespace {

// One command runs at a time; the words are read from the threads it
// starts only while it runs, never while it changes.
AppLocalizations current("en");

}  // namespace

const AppLocalizations& consoleWords() { return current; }

ConsoleLanguage::ConsoleLanguage(std::string languageCode) : _previous(current) {
    current = AppLocalizations(std::move(languageCode));
}

ConsoleLanguage::~ConsoleLanguage() { current = _previous; }

std::string settingsLanguage() {
    // Read only: the console never writes the window's settings.
    SettingsStore settings(AppPaths::settingsFile());
    return chosenLanguage(settings.getString("locale").value_or("system"), platform::systemUiLanguage());
}

}  // namespace kelvane
