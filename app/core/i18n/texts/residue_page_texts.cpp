#include "core/i18n/text_tables.h"

namespace kelvane {

// The uninstall residue page: tabs, summary, item tiles and the clean question.
std::span<const TextEntry> residuePageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"residue.title", "卸载残留", "Uninstall Residue"},
        {"residue.tabFiles", "文件系统 ({n})", "File system ({n})"},
        {"residue.tabRegistry", "注册表 ({n})", "Registry ({n})"},
        {"residue.tabShortcuts", "失效快捷方式 ({n})", "Dead shortcuts ({n})"},
        {"residue.noneFiles", "未发现 文件系统 残留", "No file system residue found"},
        {"residue.noneRegistry", "未发现 注册表 残留", "No registry residue found"},
        {"residue.noneShortcuts", "未发现 失效快捷方式 残留", "No dead shortcuts found"},
        {"residue.idleHint", "点击\"开始扫描\"，查找已卸载程序的遗留目录、注册表项与失效快捷方式。", "Click \"Start scan\" to find folders, registry keys and dead shortcuts that uninstalled programs left behind."},
        {"residue.summary", "发现 {n} 个候选 · 估算可释放 {size}", "{n} candidates found · about {size} to free", "1 candidate found · about {size} to free"},
        {"residue.byConfidence", "按信心：高 {high} · 中 {medium} · 低 {low}", "By confidence: high {high} · medium {medium} · low {low}"},
        {"residue.selected", "已选 {n} 项 / {size}", "{n} selected · {size}"},
        {"residue.backup", "注册表备份：{dir}", "Registry backup: {dir}"},
        {"residue.sortDefault", "默认", "Default"},
        {"residue.sortSizeDesc", "按大小 ↓", "Size ↓"},
        {"residue.sortSizeAsc", "按大小 ↑", "Size ↑"},
        {"residue.confirmCount", "将处理 {n} 项 / 估算 {size}：", "{n} items (about {size}) will be handled:", "1 item (about {size}) will be handled:"},
        {"residue.confirmFiles", "· 文件 / 目录 / 失效快捷方式：移入回收站（可恢复）", "· Files, folders and dead shortcuts: moved to the Recycle Bin (can be restored)"},
        {"residue.confirmRegistry", "· 注册表项：先导出 .reg 备份到 {dir}，再删除", "· Registry keys: first backed up as .reg files to {dir}, then deleted"},
        {"residue.confirmAdmin", "注册表中 HKLM 项的删除可能需要管理员权限。", "Deleting HKLM registry keys may need administrator rights."},
        {"residue.high", "高信心", "High confidence"},
        {"residue.medium", "中信心", "Medium confidence"},
        {"residue.low", "低信心", "Low confidence"},
        {"residue.evidence", "证据", "Evidence"},
        {"residue.removeFromList", "从清理列表移除", "Remove from the clean list"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
