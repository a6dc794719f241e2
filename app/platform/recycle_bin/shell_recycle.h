#pragma once

#include <cstdint>

namespace kelvane::platform {

// What the shell's file operation told about one item it was asked to
// recycle. Kept apart from COM so the verdict is checked in both builds.
struct ShellDeleteReport {
    // The shell announced a deletion that would not go to the bin (too large
    // for it, a network share, a drive whose bin is off) and was refused.
    bool refusedPermanent = false;
    std::int32_t performResult = 0;  // HRESULT of the whole operation
    bool anyAborted = false;
    bool postDeleteSeen = false;
    std::int32_t postDeleteResult = 0;  // HRESULT the shell reported for the item
};

enum class ShellRecycleVerdict { moved, notRecyclable, failed };

// Only an item the shell said it recycles may be deleted: the flags it passes
// before deleting one carry "recycle if possible" exactly then.
bool shellMayDelete(std::uint32_t preDeleteFlags);

ShellRecycleVerdict judgeShellDelete(const ShellDeleteReport& report);

}  // namespace kelvane::platform
