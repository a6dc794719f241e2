#include "core/i18n/text_tables.h"

namespace kelvane {

// Words the window adds so each page explains itself: what a clean left in
// place and why, a scan that could not start, the folder picker and the way
// to a file, the list behind a junk category, and what a page is busy with.
std::span<const TextEntry> lookTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"look.failureLine", "{path} — {reason}", "{path} — {reason}"},
        {"look.showFailures", "查看失败的 {n} 项", "Show the {n} items that failed", "Show the item that failed"},
        {"look.hideFailures", "收起失败列表", "Hide the failures"},
        {"look.failuresName", "未能处理的项目及原因", "Items left in place and why"},
        {"look.nothingCleaned", "未能清理任何项目", "Nothing was cleaned"},
        {"look.rootMissing", "文件夹不存在：{path}", "The folder does not exist: {path}"},
        {"look.rootNotFolder", "无法读取文件夹 {path}：{err}", "The folder {path} could not be read: {err}"},
        {"look.scanFailed", "扫描未完成：{err}", "The scan did not finish: {err}"},
        {"look.browse", "浏览…", "Browse…"},
        {"look.programsLoading", "正在读取已安装的程序…", "Reading the installed programs…"},
        {"look.browseTitle", "选择文件夹", "Choose a folder"},
        {"look.showInFolder", "在文件夹中显示", "Show in folder"},
        {"look.showFailed", "无法打开文件夹：{path}", "The folder could not be opened: {path}"},
        {"look.filesReport", "清理完成：{n} 个文件（{size}）已移入回收站，失败 {failed} 项", "Cleaning finished: {n} files ({size}) moved to the Recycle Bin, {failed} failed", "Cleaning finished: 1 file ({size}) moved to the Recycle Bin, {failed} failed"},
        {"look.filesNothing", "清理未完成：{n} 项均未能移入回收站", "Nothing was moved: {n} items could not go to the Recycle Bin", "Nothing was moved: the item could not go to the Recycle Bin"},
        {"look.residueReport", "清理完成：处理 {n} 项（{size}，文件和文件夹已移入回收站），失败 {failed} 项", "Cleaning finished: {n} items handled ({size}; files and folders moved to the Recycle Bin), {failed} failed", "Cleaning finished: 1 item handled ({size}; files and folders moved to the Recycle Bin), {failed} failed"},
        {"look.junkItems", "查看项目", "Show items"},
        {"look.junkItemsTitle", "{category}：找到的项目", "{category}: what was found"},
        {"look.junkItemsEmpty", "没有找到项目", "Nothing was found"},
        {"look.junkItemsName", "找到的项目，按大小排列", "What was found, largest first"},
        {"look.close", "关闭", "Close"},
        {"look.columnPath", "路径", "Path"},
        {"look.columnSize", "大小", "Size"},
        {"look.columnModified", "修改时间", "Modified"},
        {"look.recycleErase", "回收站中的 {n} 项将被永久删除，无法恢复。", "The {n} items in the Recycle Bin will be erased for good; they cannot be restored.", "The 1 item in the Recycle Bin will be erased for good; it cannot be restored."},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
