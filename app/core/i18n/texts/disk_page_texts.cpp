#include "core/i18n/text_tables.h"

namespace kelvane {

// The disk map page beyond the shell's table: counts, the map's own words and what it says of a tile.
std::span<const TextEntry> diskPageTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"disk.rootPlaceholder", "例如 D:\\ 或 C:\\Users\\me\\Downloads", "e.g. D:\\ or C:\\Users\\me\\Downloads"},
        {"disk.scanCounts", "{n} 条目数 · {size}", "{n} entries · {size}", "1 entry · {size}"},
        {"disk.totals", "合计 {size}  ·  {n} 条目数  ·  耗时 {ms} ms  ·  {engine}", "Total {size}  ·  {n} entries  ·  Elapsed {ms} ms  ·  {engine}", "Total {size}  ·  1 entry  ·  Elapsed {ms} ms  ·  {engine}"},
        {"disk.notFound", "目录不存在或扫描被取消", "The folder does not exist, or the scan was cancelled"},
        {"disk.noChildren", "该目录无子项", "Nothing inside this folder"},
        {"disk.emptyFolder", "该目录为空", "This folder is empty"},
        {"disk.map", "TreeMap 目录图", "Folder treemap"},
        {"disk.tile", "{name}，{size}，占 {share}", "{name}, {size}, {share} of this folder"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
