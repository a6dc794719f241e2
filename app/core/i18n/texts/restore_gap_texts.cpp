#include "core/i18n/text_tables.h"

namespace kelvane {

// What a restore passes over or refuses, beside the history's own words.
std::span<const TextEntry> restoreGapTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"restore.report-skipped", "已恢复 {restored} 项，未能恢复 {failed} 项，{skipped} 项当时未删除，已跳过", "{restored} restored, {failed} not restored, {skipped} never removed, so passed over"},
        {"restore.protected-path", "该位置受保护，未放回", "Its path is protected, so nothing was put there"},
        {"restore.backup-elsewhere", "备份中含有该键以外的注册表键，未导入", "Its backup holds keys other than its own, so nothing was imported"},
        {"restore.path-redirected", "其所在文件夹现在指向别处，未放回", "Its folder now leads somewhere else, so nothing was put there"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
