#include "platform/shell/title_bar_theme.h"

#include <windows.h>
#include <dwmapi.h>

namespace kelvane::platform {
namespace {

// Older SDK headers lack the name; the value is documented for Windows 10 20H1+.
constexpr DWORD kUseImmersiveDarkMode = 20;

}  // namespace

std::optional<bool> systemAppsUseDarkTheme() noexcept {
    DWORD appsUseLightTheme = 1;
    DWORD size = sizeof(appsUseLightTheme);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &appsUseLightTheme, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return appsUseLightTheme == 0;
}

void applySystemTitleBarTheme(std::uintptr_t nativeWindow) noexcept {
    std::optional<bool> appsDark = systemAppsUseDarkTheme();
    if (!appsDark) return;
    BOOL dark = *appsDark ? TRUE : FALSE;
    DwmSetWindowAttribute(reinterpret_cast<HWND>(nativeWindow), kUseImmersiveDarkMode, &dark, sizeof(dark));
}

bool isColorSettingsChangeMessage(const void* nativeMessage) noexcept {
    const auto* msg = static_cast<const MSG*>(nativeMessage);
    return msg != nullptr && msg->message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

}  // namespace kelvane::platform
