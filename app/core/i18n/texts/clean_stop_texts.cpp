#include "core/i18n/text_tables.h"

namespace kelvane {

// A clean the user stopped in the window: the button, and the reports that
// say what went and what was never tried.
std::span<const TextEntry> cleanStopTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"cleanStop.button", "停止清理", "Stop cleaning"},
        {"cleanStop.filesReport", "清理已停止：{n} 个文件（{size}）已移入回收站，{untried} 项未处理，失败 {failed} 项", "Cleaning stopped: {n} files ({size}) moved to the Recycle Bin, {untried} not tried, {failed} failed", "Cleaning stopped: 1 file ({size}) moved to the Recycle Bin, {untried} not tried, {failed} failed"},
        {"cleanStop.residueReport", "清理已停止：处理 {n} 项（{size}，文件和文件夹已移入回收站），{untried} 项未处理，失败 {failed} 项", "Cleaning stopped: {n} items handled ({size}; files and folders moved to the Recycle Bin), {untried} not tried, {failed} failed", "Cleaning stopped: 1 item handled ({size}; files and folders moved to the Recycle Bin), {untried} not tried, {failed} failed"},
        {"cleanStop.junkTitle", "清理已停止", "Cleaning stopped"},
        {"cleanStop.junkReport", "已释放 {freed}，删除 {n} 项，{untried} 项未处理，失败 {failed} 项。", "Freed {freed}: {n} items deleted, {untried} not tried, {failed} failed.", "Freed {freed}: 1 item deleted, {untried} not tried, {failed} failed."},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
