#include "core/i18n/text_tables.h"

namespace kelvane {

// Turning startup items off and on, the keep-list, and what the machine
// policy holds back: for the window and the console alike.
std::span<const TextEntry> trustTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"removal.keep-list", "在你的保留列表中，已保留", "On your keep-list, kept"},
        {"removal.held-by-policy", "由你的组织管理，已保留", "Managed by your organisation, kept"},
        {"removal.not-disableable", "RunOnce 项无法禁用，只能删除", "A RunOnce item cannot be disabled, only deleted"},
        {"removal.state-not-written", "无法写入启用状态（可能需要管理员权限）", "Could not record its state (administrator rights may be needed)"},
        {"startup.disabledChip", "已禁用", "Disabled"},
        {"startup.enableSelected", "启用选中 ({n})", "Enable selected ({n})"},
        {"startup.deleteSelected", "删除选中 ({n})", "Delete selected ({n})"},
        {"startup.enabling", "正在启用…", "Enabling…"},
        {"startup.deleting", "正在删除…", "Deleting…"},
        {"startup.enabledReport", "已启用 {n} 项，失败 {failed} 项", "{n} enabled, {failed} failed", "1 enabled, {failed} failed"},
        {"startup.deletedReport", "已删除 {n} 项，失败 {failed} 项", "{n} deleted, {failed} failed", "1 deleted, {failed} failed"},
        {"startup.confirmDeleteTitle", "确认删除", "Confirm deletion"},
        {"startup.confirmDeleteBody", "将删除 {n} 个启动项：\n· 注册表项：删除对应值（Run / RunOnce 子项的值名）\n· 启动文件夹快捷方式：移入回收站（可恢复）\n要暂时不让它启动，请改用“禁用”。", "{n} startup items will be deleted:\n· Registry items: the value is deleted from its Run / RunOnce key\n· Startup-folder shortcuts: moved to the Recycle Bin (restorable)\nTo only stop one from starting, use Disable instead.", "1 startup item will be deleted:\n· Registry items: the value is deleted from its Run / RunOnce key\n· Startup-folder shortcuts: moved to the Recycle Bin (restorable)\nTo only stop it from starting, use Disable instead."},
        {"startup.confirmDelete", "删除", "Delete"},
        {"keep.title", "保留列表", "Keep-list"},
        {"keep.subtitle", "Kelvane 从不删除这些文件夹、文件和名称模式（如 *.kdbx、D:\\Projects\\）", "Folders, files and name patterns Kelvane never removes (e.g. *.kdbx, D:\\Projects\\)"},
        {"keep.placeholder", "路径或模式", "Path or pattern"},
        {"keep.inputName", "要保留的路径或模式", "Path or pattern to keep"},
        {"keep.add", "添加", "Add"},
        {"keep.remove", "移除", "Remove"},
        {"keep.empty", "列表为空", "The list is empty"},
        {"keep.fromPolicy", "由你的组织管理", "Managed by your organisation"},
        {"policy.managed", "由你的组织管理", "Managed by your organisation"},
        {"policy.plansOnly", "由你的组织管理：此电脑只允许制定计划，不能清理", "Managed by your organisation: this computer makes plans only, nothing is removed"},
        {"policy.moduleOff", "由你的组织管理：此功能已关闭", "Managed by your organisation: this feature is turned off"},
        {"policy.categoriesOff", "由你的组织管理：以下类别已关闭：{list}", "Managed by your organisation: these categories are turned off: {list}"},
        {"policy.malformed", "组织策略文件无法读取（{reason}），为安全起见不会删除任何内容", "The organisation's policy file cannot be read ({reason}); to be safe, nothing is removed"},
        {"policy.untrusted", "组织策略文件并非只有管理员可写（{reason}），为安全起见不会删除任何内容", "The organisation's policy file is writable by others than administrators ({reason}); to be safe, nothing is removed"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
