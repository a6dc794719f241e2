#include "core/i18n/text_tables.h"

namespace kelvane {

// The history of removals and its restores, for the window and the console alike.
std::span<const TextEntry> historyTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"nav.history", "清理记录", "History"},
        {"history.title", "清理记录", "History"},
        {"history.refresh", "刷新", "Refresh"},
        {"history.restoreButton", "恢复选中 ({n})", "Restore selected ({n})"},
        {"history.empty", "还没有清理记录", "Nothing has been removed yet"},
        {"history.loading", "正在读取清理记录…", "Reading the history…"},
        {"history.restoring", "正在恢复…", "Restoring…"},
        {"history.loadError", "无法读取清理记录：{error}", "Cannot read the history: {error}"},
        {"history.skipped", "有 {n} 行记录已损坏，已跳过", "{n} damaged lines of the history were skipped", "1 damaged line of the history was skipped"},
        {"history.report", "已恢复 {restored} 项，未能恢复 {failed} 项", "{restored} restored, {failed} not restored"},
        {"history.confirmTitle", "确认恢复", "Restore these items?"},
        {"history.confirmBody", "将把 {n} 项放回原处；原位置已有同名项的不会被覆盖。", "{n} items will be put back where they were; nothing that stands there now is replaced.", "1 item will be put back where it was; nothing that stands there now is replaced."},
        {"history.confirm", "恢复", "Restore"},
        {"history.runSummary", "{n} 项 · {size} · 已删除 {removed} · 失败 {failed} · 已恢复 {restored}", "{n} items · {size} · {removed} removed · {failed} failed · {restored} restored", "1 item · {size} · {removed} removed · {failed} failed · {restored} restored"},
        {"history.itemRemoved", "已删除", "Removed"},
        {"history.itemRestored", "已恢复", "Restored"},
        {"history.module.junk", "垃圾清理", "Junk"},
        {"history.module.residue", "卸载残留", "Uninstall leftovers"},
        {"history.module.large", "大文件", "Large files"},
        {"history.module.dups", "重复文件", "Duplicates"},
        {"history.module.startup", "启动项", "Startup items"},
        {"history.method.recycle-bin", "移入回收站", "To the Recycle Bin"},
        {"history.method.permanent", "永久删除", "Deleted for good"},
        {"history.method.registry-export", "导出 .reg 后删除", "Exported to .reg, then deleted"},
        {"history.method.value-delete", "删除注册表值", "Registry value deleted"},
        {"restore.restored", "已恢复", "Restored"},
        {"restore.permanent", "无法恢复：已永久删除", "Cannot be restored: deleted for good"},
        {"restore.not-removed", "当时未删除，无需恢复", "Was not removed, so nothing to restore"},
        {"restore.already-restored", "已恢复过", "Already restored"},
        {"restore.key-exists", "该注册表键现已存在，未导入", "A key of that path exists now, so nothing was imported"},
        {"restore.value-exists", "同名的值现已存在，未写回", "A value of that name exists now, so nothing was written"},
        {"restore.not-in-bin", "回收站中已没有此项", "No longer in the Recycle Bin"},
        {"restore.path-taken", "原位置已有其他项，未覆盖", "Something else stands at its path now, so it stays in the Recycle Bin"},
        {"restore.backup-missing", "备份已不存在", "Its backup is no longer there"},
        {"restore.failed", "恢复失败", "Restore failed"},
        {"restore.unknown-item", "清理记录中没有此项", "No run or item of that id in the history"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
