#include "core/i18n/text_tables.h"

namespace kelvane {

// The large-file and duplicate pages: their filters, status lines, tiles and questions.
std::span<const TextEntry> filePageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"largeFiles.title", "大文件查找", "Large File Finder"},
        {"largeFiles.rootLabel", "扫描根目录", "Folder to search"},
        {"largeFiles.rootHint", "例如 D:\\ 或 C:\\Users\\me\\Downloads", "e.g. D:\\ or C:\\Users\\me\\Downloads"},
        {"largeFiles.extLabel", "后缀过滤（可选）", "Extensions (optional)"},
        {"largeFiles.extHint", "如 iso, mp4, zip", "e.g. iso, mp4, zip"},
        {"largeFiles.selectTop", "选前 10", "Select top 10"},
        {"largeFiles.idle", "设置好根目录与阈值后点击\"开始扫描\"。{filter}", "Set the folder and the minimum size, then click \"Start scan\". {filter}"},
        {"largeFiles.scanning", "正在扫描 {root} … 已发现 {n} 个 / {size}", "Searching {root}… {n} found · {size}"},
        {"largeFiles.scanned", "扫描完成：{n} 个文件 · 合计 {size}（{filter}） · {engine}", "Search finished: {n} files · {size} in all ({filter}) · {engine}", "Search finished: 1 file · {size} in all ({filter}) · {engine}"},
        {"largeFiles.filter", "≥ {size}", "≥ {size}"},
        {"largeFiles.filterExtensions", "≥ {size} · 后缀 {extensions}", "≥ {size} · extensions {extensions}"},
        {"largeFiles.rootMissing", "请先填写扫描根目录", "Enter a folder to search first"},
        {"largeFiles.none", "未找到符合条件的大文件", "No large files match"},
        {"largeFiles.sortSizeDesc", "按大小 ↓", "Size ↓"},
        {"largeFiles.sortSizeAsc", "按大小 ↑", "Size ↑"},
        {"largeFiles.sortModifiedDesc", "按修改时间 ↓", "Modified ↓"},
        {"largeFiles.sortModifiedAsc", "按修改时间 ↑", "Modified ↑"},
        {"largeFiles.removeFromList", "从列表移除", "Remove from list"},
        {"duplicates.title", "重复文件检测", "Duplicate Finder"},
        {"duplicates.dirsLabel", "扫描目录（多个用 ; 或换行分隔）", "Folders to search (separate with ; or new lines)"},
        {"duplicates.dirsHint", "例如：D:\\Downloads;D:\\Photos 或 C:\\Users\\me\\Documents", "e.g. D:\\Downloads;D:\\Photos or C:\\Users\\me\\Documents"},
        {"duplicates.note", "基于 size 预筛 + SHA1 哈希。小于阈值的文件忽略。", "Sorted by size, then compared by SHA-1. Smaller files are ignored."},
        {"duplicates.idle", "填好目录后点击\"开始扫描\"。先按文件大小分桶预筛，再对候选做 SHA1。", "Enter folders, then click \"Start scan\". Files are grouped by size first, then the candidates are hashed with SHA-1."},
        {"duplicates.enumerating", "扫描中：正在枚举…", "Searching: listing files…"},
        {"duplicates.progress", "扫描中：已索引 {indexed} · 候选 {candidates} · 组 {groups} · 已 hash {hashed}", "Searching: indexed {indexed} · candidates {candidates} · groups {groups} · hashed {hashed}"},
        {"duplicates.scanned", "{groups} 组 / {files} 文件 · 可释放 {size}", "Groups: {groups} · files: {files} · can be freed: {size}"},
        {"duplicates.dirsMissing", "请填写至少一个扫描目录", "Enter at least one folder to search"},
        {"duplicates.none", "未发现重复文件", "No duplicate files found"},
        {"duplicates.keepFirst", "保留首项", "Keep first"},
        {"duplicates.keepOldest", "保留最旧", "Keep oldest"},
        {"duplicates.groupCount", "共 {n} 组", "{n} groups", "1 group"},
        {"duplicates.keepOne", "某组所有副本都被勾选 —— 至少保留一份", "Every copy in a group is ticked: keep at least one"},
        {"duplicates.allCopiesTicked", "存在某组所有副本都被勾选 —— 至少需保留一份", "Every copy of a group was ticked: at least one must stay"},
        {"duplicates.confirmBody", "将处理 {n} 个文件 / {size}。\n\n文件会移入回收站，可在系统回收站中恢复。\n每组至少保留一份未勾选副本。", "{n} files ({size}) will be handled.\n\nThey go to the Recycle Bin, where you can restore them.\nEach group keeps at least one unticked copy.", "1 file ({size}) will be handled.\n\nIt goes to the Recycle Bin, where you can restore it.\nEach group keeps at least one unticked copy."},
        {"duplicates.groupHeader", "{n} 份相同 · {size} / 份", "{n} identical copies · {size} each"},
        {"duplicates.saving", "可省 {size}", "Saves {size}"},
        {"duplicates.copyRow", "{header}，{saving}。副本 {k}/{n}：{path}", "{header}, {saving}. Copy {k} of {n}: {path}"},
        {"duplicates.foldedRow", "{header}，{saving}（已折叠）", "{header}, {saving} (folded)"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
