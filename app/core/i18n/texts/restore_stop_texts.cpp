#include "core/i18n/text_tables.h"

namespace kelvane {

// A restore stopped before its end, in the window and the console.
std::span<const TextEntry> restoreStopTexts() {
    // clang-format off
    static constexpr TextEntry kTexts[] = {
        {"restoreStop.button", "停止恢复", "Stop restoring"},
        {"restore.not-tried", "未处理：已停止", "Not tried: stopped"},
        {"restoreStop.report", "恢复已停止：已恢复 {restored} 项，{untried} 项未处理，未能恢复 {failed} 项", "Restore stopped: {restored} restored, {untried} not tried, {failed} not restored"},
        {"restoreStop.reportSkipped", "恢复已停止：已恢复 {restored} 项，{untried} 项未处理，未能恢复 {failed} 项，{skipped} 项当时未删除，已跳过", "Restore stopped: {restored} restored, {untried} not tried, {failed} not restored, {skipped} never removed, so passed over"},
        {"console.restore.progress", "restore：{done}/{total} 项", "restore: {done}/{total} items"},
        {"console.interrupted.restored", "已中断：以下是停止前已恢复的内容。", "Interrupted: what was restored before the stop follows."},
    };
    // clang-format on
    return kTexts;
}

}  // namespace kelvane
