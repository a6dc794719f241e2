#include "platform/recycle_bin/shell_recycle.h"

namespace kelvane::platform {

bool shellMayDelete(std::uint32_t preDeleteFlags) {
    constexpr std::uint32_t kRecycleIfPossible = 0x80;  // TSF_DELETE_RECYCLE_IF_POSSIBLE
    return (preDeleteFlags & kRecycleIfPossible) != 0;
}

ShellRecycleVerdict judgeShellDelete(const ShellDeleteReport& report) {
    // Checked first: a refused item also makes the whole operation fail.
    if (report.refusedPermanent) return ShellRecycleVerdict::notRecyclable;
    if (report.performResult < 0 || report.anyAborted) return ShellRecycleVerdict::failed;
    if (report.postDeleteSeen && report.postDeleteResult < 0) return ShellRecycleVerdict::failed;
    return ShellRecycleVerdict::moved;
}

}  // namespace kelvane::platform
