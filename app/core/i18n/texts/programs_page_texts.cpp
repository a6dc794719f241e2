#include "core/i18n/text_tables.h"

namespace kelvane {

// The installed programs page beyond the shell's table: sort orders and the row menu.
std::span<const TextEntry> programsPageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"programs.sortName", "按名称", "Name"},
        {"programs.sortSize", "按占用 ↓", "Size ↓"},
        {"programs.sortDate", "按安装日期 ↓", "Install date ↓"},
        {"programs.sortPublisher", "按发行商", "Publisher"},
        {"programs.copyKey", "复制注册表键", "Copy registry key"},
        {"programs.copyCommand", "复制卸载命令", "Copy uninstall command"},
        {"programs.more", "More", "More"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
