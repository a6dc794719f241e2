#include "platform/shell/title_bar_theme.h"

namespace kelvane::platform {

std::optional<bool> systemAppsUseDarkTheme() noexcept { return std::nullopt; }

void applySystemTitleBarTheme(std::uintptr_t) noexcept {}

bool isColorSettingsChangeMessage(const void*) noexcept { return false; }

}  // namespace kelvane::platform
