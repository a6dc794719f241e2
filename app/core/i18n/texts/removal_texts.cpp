#include "core/i18n/text_tables.h"

namespace kelvane {

// Why an item was not removed, one text per outcome, for the window and the console alike.
std::span<const TextEntry> removalTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"removal.protected-path", "受保护路径，已跳过", "Protected path, skipped"},
        {"removal.own-data", "Kelvane 自己的数据，已跳过", "Kelvane's own data, skipped"},
        {"removal.replaced", "扫描后已被替换，已跳过", "Replaced since the scan, skipped"},
        {"removal.gone", "已不存在", "No longer there"},
        {"removal.changed", "扫描后已改变，已跳过", "Changed since the scan, skipped"},
        {"removal.last-copy", "没有其他副本会留下，已保留", "No other copy of it would remain, kept"},
        {"removal.in-use", "正被其他程序使用", "In use by another program"},
        {"removal.could-not-recycle", "移入回收站失败", "Could not move it to the Recycle Bin"},
        {"removal.os-error", "删除失败", "Delete failed"},
        {"removal.stopped", "已停止，未处理", "Stopped before it was handled"},
        {"removal.protected-key", "受保护注册表键，已跳过", "Protected registry key, skipped"},
        {"removal.no-backup", "无备份目录，已跳过", "No backup folder, skipped"},
        {"removal.backup-failed", "导出 .reg 备份失败，已跳过删除", "The .reg backup failed, so the key was kept"},
        {"removal.key-delete-failed", "RegDeleteTree 失败（可能需管理员权限）", "Could not delete the key (administrator rights may be needed)"},
        {"removal.value-delete-failed", "删除失败（可能需要管理员权限）", "Could not delete the value (administrator rights may be needed)"},
        {"removal.not-shortcut", "已不是快捷方式，已跳过", "No longer a shortcut, skipped"},
        {"removal.empty-shortcut", "快捷方式路径为空", "The shortcut path is empty"},
        {"removal.bin-not-emptied", "清空回收站调用失败", "Could not empty the Recycle Bin"},
        {"removal.unknown-entry", "计划中无效的条目", "Not an entry this plan's module would offer"},
        {"removal.unexpected", "意外错误", "Unexpected error"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
