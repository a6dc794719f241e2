#include "core/i18n/text_tables.h"

namespace kelvane {

// The settings page beyond the shell's table.
std::span<const TextEntry> settingsPageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"settings.languageAuto", "Auto", "Auto"},
        {"settings.portableOffAt", "未启用：数据保存在 {dir}", "Off: data stored in {dir}"},
        {"settings.aboutText", "Kelvane v{version} (Community)\n一个安全、可视化的 Windows 桌面清理工具。", "Kelvane v{version} (Community)\nA safe, visual disk cleaner for Windows."},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
