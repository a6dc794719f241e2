#include "core/i18n/text_tables.h"

namespace kelvane {

// What a search in the window could not cover, and the roots it could not search.
std::span<const TextEntry> scanGapsTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"scanGaps.unreadable", "{n} 个文件夹无法读取，结果不完整", "{n} folders could not be read; the result is incomplete", "1 folder could not be read; the result is incomplete"},
        {"scanGaps.limit", "已达上限：只查看了前 {n} 个文件，其余部分没有搜索", "Stopped at the limit: only the first {n} files were looked at; the rest was not searched", "Stopped at the limit: only the first file was looked at; the rest was not searched"},
        {"scanGaps.unreadableRoot", "无法读取这个文件夹", "This folder cannot be read"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
