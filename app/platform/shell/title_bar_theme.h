#pragma once

#include <cstdint>
#include <optional>

namespace kelvane::platform {

// Windows draws the title bar itself, outside the window's content; these
// match it to the user's "apps use light theme" choice. No-ops elsewhere.

// The user's "apps use dark theme" choice (AppsUseLightTheme is 0), or
// nullopt where it cannot be read (always, off Windows).
std::optional<bool> systemAppsUseDarkTheme() noexcept;

// Dark title bar when AppsUseLightTheme is 0, light otherwise; leaves the
// window alone when the setting cannot be read. `nativeWindow` is an HWND.
void applySystemTitleBarTheme(std::uintptr_t nativeWindow) noexcept;

// True for the message Windows sends when the colour settings change
// (WM_DWMCOLORIZATIONCOLORCHANGED); `nativeMessage` points at a MSG.
bool isColorSettingsChangeMessage(const void* nativeMessage) noexcept;

}  // namespace kelvane::platform
