#pragma once

#include <string>

#include "core/i18n/app_localizations.h"
#include "domain/entities/clean_report.h"

namespace kelvane {

// Why an item was left in place, in the language of `texts` (the window and
// the console choose it; nothing below them makes words): the system's own
// message where it gave one, otherwise the fixed text of the outcome with
// its detail after it.
std::string cleanFailureText(const CleanFailure& failure, const AppLocalizations& texts);

}  // namespace kelvane
