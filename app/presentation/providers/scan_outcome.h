#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/entities/scan_gaps.h"
#include "platform/files/file_system.h"

namespace kelvane {

// Whether a finished search puts its holder in the error state, and why: the
// search's own failure, a root that is not a folder ("scanGaps.noFolder") or
// one that could not be listed ("scanGaps.unreadableRoot"). Never "complete,
// nothing found" for a root that was not searched. Run on the search's thread.
inline std::optional<std::string> scanErrorOf(platform::FileSystem& fs, const std::vector<std::string>& roots,
                                              const std::optional<std::string>& failure, const ScanGaps& gaps) {
    if (failure) return failure;
    for (const std::string& root : roots) {
        if (!fs.probeDirectory(root).exists) return std::string("scanGaps.noFolder");
    }
    if (gaps.unreadableRoot) return std::string("scanGaps.unreadableRoot");
    return std::nullopt;
}

}  // namespace kelvane
