/*
 * Returns the chosen locale variable as it stands, encoding suffix included; an empty one falls
 * through to the next.
 */
#include "platform/system/ui_language.h"

#include "platform/system/environment.h"

namespace kelvane::platform {

std::string systemUiLanguage() {
    // The order setlocale(LC_MESSAGES, "") itself follows.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = getEnv(name); value && !value->empty()) return *value;
    }
    return {};
}

}  // namespace kelvane::platform
