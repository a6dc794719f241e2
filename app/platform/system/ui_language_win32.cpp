#include "platform/system/ui_language.h"

#include <windows.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {

std::string systemUiLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // The language of the Windows interface, not the regional format: a
    // user with English menus and Chinese dates reads English.
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return {};
    return toUtf8(name);
}

}  // namespace kelvane::platform
