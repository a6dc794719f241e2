#include "core/i18n/app_localizations.h"

#include <algorithm>
#include <iterator>

namespace kelvane {
namespace {

struct Entry {
    std::string_view key;
    std::string_view zh;
    std::string_view en;
};

// clang-format off
constexpr Entry kTable[] = {
    {"common.cancel", "取消", "Cancel"},
    {"common.copy", "复制", "Copy"},
    {"common.copied", "已复制", "Copied"},
    {"common.empty", "暂无数据", "No data"},
    {"common.failed", "失败", "Failed"},
    {"nav.junk", "垃圾清理", "Junk Cleaner"},
    {"nav.residue", "卸载残留", "Uninstall Residue"},
    {"nav.largeFiles", "大文件查找", "Large Files"},
    {"nav.duplicates", "重复文件", "Duplicates"},
    {"nav.startup", "启动项", "Startup"},
    {"nav.disk", "磁盘分析", "Disk Map"},
    {"nav.programs", "已安装程序", "Programs"},
    {"nav.settings", "设置", "Settings"},
    {"disk.title", "磁盘空间分析", "Disk Space Analysis"},
    {"disk.rootHint", "选择一个根目录（如 D:\\）进行 TreeMap 可视化", "Pick a root (e.g. D:\\) to visualize as a treemap"},
    {"disk.rootLabel", "分析根目录", "Root directory"},
    {"disk.start", "开始分析", "Start"},
    {"disk.scanning", "正在统计目录大小…", "Scanning directory sizes…"},
    {"disk.totalSize", "合计", "Total"},
    {"disk.entries", "条目数", "Entries"},
    {"disk.elapsed", "耗时", "Elapsed"},
    {"disk.zoomOut", "返回上层", "Up"},
    {"disk.zoomReset", "回到根", "Reset"},
    {"disk.help", "点击矩形进入子目录，右键返回上层。矩形面积与占用大小成正比。", "Click a rectangle to drill in, right-click to go up. Area maps to size."},
    {"disk.depth", "最大深度", "Max depth"},
    {"programs.title", "已安装程序", "Installed Programs"},
    {"programs.search", "搜索程序名称或发行商", "Search by name or publisher"},
    {"programs.count", "共 {n} 个程序", "{n} programs"},
    {"programs.refresh", "刷新列表", "Refresh"},
    {"programs.uninstall", "卸载", "Uninstall"},
    {"programs.uninstallTitle", "确认卸载", "Confirm uninstall"},
    {"programs.uninstallBody", "即将运行 {name} 的卸载程序：\n\n{cmd}\n\n卸载向导将打开。", "About to launch the uninstaller for {name}:\n\n{cmd}\n\nThe uninstall wizard will open."},
    {"programs.uninstallStarted", "已启动卸载向导", "Uninstall wizard started"},
    {"programs.uninstallFailed", "启动卸载失败：{err}", "Failed to start uninstall: {err}"},
    {"programs.publisher", "发行商", "Publisher"},
    {"programs.installLocation", "安装位置", "Install location"},
    {"programs.installDate", "安装日期", "Installed"},
    {"programs.version", "版本", "Version"},
    {"schedule.enabled", "启用定期提醒", "Enable reminder"},
    {"schedule.interval", "提醒频率", "Frequency"},
    {"schedule.intervalDaily", "每天", "Daily"},
    {"schedule.intervalWeekly", "每周", "Weekly"},
    {"schedule.intervalMonthly", "每月", "Monthly"},
    {"schedule.lastRun", "上次提醒", "Last reminder"},
    {"schedule.never", "从未", "Never"},
    {"schedule.reminderTitle", "该清理一下啦", "Time to tidy up"},
    {"schedule.reminderBody", "距离上次扫描已经过去 {days} 天，是否立即扫描垃圾？", "It's been {days} day(s) since the last scan. Run a scan now?"},
    {"schedule.scanNow", "立即扫描", "Scan now"},
    {"schedule.later", "稍后", "Later"},
    {"settings.theme", "主题", "Theme"},
    {"settings.themeSystem", "跟随系统", "System"},
    {"settings.themeLight", "浅色", "Light"},
    {"settings.themeDark", "深色", "Dark"},
    {"settings.language", "语言", "Language"},
    {"settings.languageZh", "中文（简体）", "Chinese (Simplified)"},
    {"settings.languageEn", "English", "English"},
    {"settings.portable", "便携模式", "Portable mode"},
    {"settings.portableOn", "已启用：偏好与日志保存在程序目录", "On: prefs and logs in the app folder"},
    {"settings.portableOff", "未启用：数据保存在 %APPDATA%\\Kelvane", "Off: data stored in %APPDATA%\\Kelvane"},
    {"settings.about", "关于", "About"},
    {"settings.dataDir", "数据目录", "Data directory"},
    {"settings.cli", "命令行", "Command line"},
    {"settings.cliHint", "运行 kelvane.exe --help 查看 scan/clean 等命令。", "Run kelvane.exe --help to see scan/clean commands."},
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

const Entry* find(std::string_view key) {
    auto it = std::find_if(std::begin(kTable), std::end(kTable), [&](const Entry& e) { return e.key == key; });
    return it == std::end(kTable) ? nullptr : it;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

}  // namespace

AppLocalizations::AppLocalizations(std::string languageCode) : _languageCode(std::move(languageCode)) {}

std::string_view AppLocalizations::lang() const { return _languageCode.rfind("en", 0) == 0 ? "en" : "zh"; }

std::string AppLocalizations::t(std::string_view key, const Params& params) const {
    const Entry* entry = find(key);
    if (!entry) return std::string(key);
    std::string_view chosen = lang() == "en" ? entry->en : entry->zh;
    if (chosen.empty()) chosen = entry->zh;
    std::string text(chosen.empty() ? key : chosen);
    for (const auto& [name, value] : params) replaceAll(text, "{" + name + "}", value);
    return text;
}

}  // namespace kelvane
