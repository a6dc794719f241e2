#include "core/i18n/text_tables.h"

namespace kelvane {

// The console: help, prompts, summaries, table headings, the progress line and its errors.
std::span<const TextEntry> consoleTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"console.unknown-category", "[警告] 未知类别：{id}", "[warn] unknown category: {id}"},
        {"console.scan-failed", "[警告] {category} 扫描失败：{reason}", "[warn] {category} scan failed: {reason}"},
        {"console.unreadable-folders", "{n} 个文件夹无法读取", "{n} folders could not be read", "1 folder could not be read"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
