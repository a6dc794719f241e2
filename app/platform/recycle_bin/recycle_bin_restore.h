#pragma once

#include <cstdint>
#include <string>

namespace kelvane::platform {

enum class BinRestoreStatus { restored, notInBin, pathTaken, failed };

struct BinRestoreResult {
    BinRestoreStatus status = BinRestoreStatus::failed;
    std::string error;  // the OS's reason, when `failed`
};

// Puts the item the Recycle Bin holds for `originalPath` back there, by the
// shell's own restore (off Windows: the freedesktop.org Trash's info file).
// Of several items from that path, the one deleted nearest `removedAtMs`
// (ms since 1970 UTC) is taken. Nothing is put back over anything that
// stands at the path now.
BinRestoreResult restoreFromRecycleBin(const std::string& originalPath, std::int64_t removedAtMs);

}  // namespace kelvane::platform
