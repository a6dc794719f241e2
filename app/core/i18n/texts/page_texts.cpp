#include "core/i18n/text_tables.h"

namespace kelvane {

// Words the cleaning pages share: their scan and clean buttons, the clean question, ticks and menus.
std::span<const TextEntry> pageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"page.scan", "开始扫描", "Start scan"},
        {"page.stop", "停止扫描", "Stop scan"},
        {"page.cleanSelected", "清理选中 ({n})", "Clean selected ({n})"},
        {"page.confirmTitle", "确认清理", "Confirm cleaning"},
        {"page.startClean", "开始清理", "Start cleaning"},
        {"page.selectAll", "全选", "Select all"},
        {"page.selectNone", "全不选", "Select none"},
        {"page.copyPath", "复制路径", "Copy path"},
        {"page.pathCopied", "已复制路径", "Path copied"},
        {"page.more", "更多", "More"},
        {"page.sort", "排序", "Sort order"},
        {"page.scanning", "正在扫描…", "Scanning…"},
        {"page.cleaning", "正在清理…", "Cleaning…"},
        {"page.cleaningProgress", "正在清理 {done}/{n} 项 · {bytesDone} / {bytesTotal}", "Cleaning {done} of {n} items · {bytesDone} / {bytesTotal}", "Cleaning {done} of 1 item · {bytesDone} / {bytesTotal}"},
        {"page.scanFailed", "扫描失败：{err}", "Scan failed: {err}"},
        {"page.error", "出错：{err}", "Error: {err}"},
        {"page.unknownError", "未知错误", "Unknown error"},
        {"page.notScanned", "尚未扫描", "Not scanned yet"},
        {"page.minSize", "最小尺寸：", "Minimum size:"},
        {"page.filesSelected", "已选 {n} / {size}", "{n} selected · {size}"},
        {"page.recycleConfirm", "将处理 {n} 个文件 / {size}。\n\n文件会移入回收站，可在系统回收站中恢复。", "{n} files ({size}) will be handled.\n\nThey go to the Recycle Bin, where you can restore them.", "1 file ({size}) will be handled.\n\nIt goes to the Recycle Bin, where you can restore it."},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
