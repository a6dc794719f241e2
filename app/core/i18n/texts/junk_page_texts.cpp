#include "core/i18n/text_tables.h"

namespace kelvane {

// The junk cleaner page: its summary card, category tiles, question and report card.
std::span<const TextEntry> junkPageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"junk.title", "垃圾清理", "Junk Cleaner"},
        {"junk.ready", "准备就绪", "Ready"},
        {"junk.reclaimable", "可释放空间", "Space you can free"},
        {"junk.hint", "点击右侧\"开始扫描\"了解你的磁盘", "Click \"Start scan\" on the right to see what can go"},
        {"junk.clean", "清理选中", "Clean selected"},
        {"junk.categories", "清理分类", "Categories"},
        {"junk.notScanned", "待扫描", "Not scanned"},
        {"junk.itemCount", "{n} 项", "{n} items", "1 item"},
        {"junk.cleaning", "清理中…", "Cleaning…"},
        {"junk.cleaningProgress", "清理中 {done}/{n}", "Cleaning {done}/{n}"},
        {"junk.confirmBody", "将释放约 {size} 空间，删除操作不可撤销（回收站类别例外）。是否继续？", "About {size} will be freed. Deleting can't be undone (except for the Recycle Bin category). Continue?"},
        {"junk.reportTitle", "清理完成", "Cleaning finished"},
        {"junk.report", "已释放 {freed}，删除 {n} 项，失败 {failed} 项。", "Freed {freed}: {n} items deleted, {failed} failed.", "Freed {freed}: 1 item deleted, {failed} failed."},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
