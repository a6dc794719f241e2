#include "core/i18n/text_tables.h"

namespace kelvane {

// Which way the disk map and the large-file search found what the tree holds,
// and why the file table could not be read when it was asked for.
std::span<const TextEntry> engineTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"engine.mft", "读取主文件表 (MFT)", "Read from the master file table (MFT)"},
        {"engine.walk", "逐个文件夹遍历", "Walked folder by folder"},
        {"engine.mftFailed", "无法读取 {root} 的主文件表：{reason}", "Cannot read the master file table for {root}: {reason}"},
        {"engine.invalid", "无效的引擎：{engine}（auto、mft 或 walk）", "Invalid engine: {engine} (auto, mft or walk)"},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
