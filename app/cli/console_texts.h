#pragma once

#include "core/i18n/app_localizations.h"

namespace kelvane {

// The words the console reports in. Its help, prompts and summaries are
// English, so the reasons it prints are too, whatever the window shows.
inline AppLocalizations consoleTexts() { return AppLocalizations("en"); }

}  // namespace kelvane
