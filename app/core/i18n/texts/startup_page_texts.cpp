#include "core/i18n/text_tables.h"

namespace kelvane {

// The startup manager page: its views, group headers, item cards and the question before disabling.
std::span<const TextEntry> startupPageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"startup.title", "启动项管理", "Startup Manager"},
        {"startup.scan", "扫描启动项", "Scan startup items"},
        {"startup.disableSelected", "禁用选中 ({n})", "Disable selected ({n})"},
        {"startup.idle", "扫描注册表 Run / RunOnce 及启动文件夹，统一管理开机启动项", "Scan the registry's Run / RunOnce keys and the startup folders to manage what starts with Windows"},
        {"startup.scanning", "正在扫描启动项…", "Scanning startup items…"},
        {"startup.removing", "正在禁用…", "Disabling…"},
        {"startup.none", "未发现启动项", "No startup items found"},
        {"startup.summary", "共 {n} 项 · 注册表 {registry} · 启动文件夹 {folder}", "{n} items · registry {registry} · startup folders {folder}", "1 item · registry {registry} · startup folders {folder}"},
        {"startup.selected", "已选 {n} 项", "{n} selected"},
        {"startup.report", "已禁用 {n} 项，失败 {failed} 项", "{n} disabled, {failed} failed"},
        {"startup.copyCommand", "复制命令", "Copy command"},
        {"startup.commandCopied", "已复制命令", "Command copied"},
        {"startup.adminBadge", "需管理员", "Admin needed"},
        {"startup.groupAll", "本组全选", "Select group"},
        {"startup.groupNone", "本组全不选", "Clear group"},
        {"startup.folderUser", "当前用户启动文件夹", "Your startup folder"},
        {"startup.folderCommon", "全局启动文件夹", "All users' startup folder"},
        {"startup.confirmTitle", "确认禁用", "Confirm disabling"},
        {"startup.confirmBody", "将禁用 {n} 个启动项：\n· 注册表项：删除对应值（Run / RunOnce 子项的值名）\n· 启动文件夹快捷方式：移入回收站（可恢复）", "{n} startup items will be disabled:\n· Registry items: the value is deleted (its name under Run / RunOnce)\n· Startup folder shortcuts: moved to the Recycle Bin (can be restored)", "1 startup item will be disabled:\n· Registry items: the value is deleted (its name under Run / RunOnce)\n· Startup folder shortcuts: moved to the Recycle Bin (can be restored)"},
        {"startup.confirmAdmin", "含 HKLM / 全局启动项 —— 若 Kelvane 非管理员启动，删除会失败。", "Includes HKLM / all-users items: unless Kelvane runs as administrator, deleting them will fail."},
        {"startup.disable", "禁用", "Disable"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
