#include <iostream>
#include <string>
#include <vector>

#include "app_main.h"
#include "core/i18n/app_localizations.h"
#include "core/utils/logger.h"
#include "data/services/settings_store.h"
#include "platform/system/debug_log.h"
#include "platform/system/environment.h"
#include "windowed_mode.h"

namespace {

// The exit code of a window that cannot open here (sysexits' "unavailable").
constexpr int kNoDisplay = 69;

bool isSet(const char* name) { return !kelvane::platform::getEnv(name).value_or("").empty(); }

// Qt aborts with a core dump when no platform plug-in starts, which is what an
// SSH session or a bare console gives it. A chosen platform (offscreen, say)
// is left to Qt.
bool hasGraphicalSession() { return isSet("QT_QPA_PLATFORM") || isSet("WAYLAND_DISPLAY") || isSet("DISPLAY"); }

// The window's own choice: the stored language, else English only where the
// system's language is English.
std::string windowLanguage() {
    const std::string stored = kelvane::SettingsStore::instance().getString("locale").value_or("system");
    if (stored == "zh" || stored == "en") return stored;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = kelvane::platform::getEnv(name).value_or("");
        if (!value.empty()) return value.rfind("en", 0) == 0 ? "en" : "zh";
    }
    return "zh";
}

int windowOrNotice(const std::vector<std::string>& args) {
    if (hasGraphicalSession()) return kelvane::runWindowedMode(args);
    std::cerr << kelvane::AppLocalizations(windowLanguage()).t("launch.noDisplay") << '\n';
    return kNoDisplay;
}

}  // namespace

int main(int argc, char** argv) {
    kelvane::AppLogger::setSink(kelvane::platform::writeDebugLog);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kelvane::appMain(args, windowOrNotice);
}
