#include "data/services/scanned_recycle.h"

#include "core/utils/logger.h"
#include "data/policy/safety_guard.h"
#include "platform/recycle_bin/recycle_bin_move.h"

namespace kelvane {

RecycleOutcome moveScannedToRecycleBin(const std::string& path, const FileIdentity& identity, const std::string& tag,
                                       bool logAborted, platform::FileSystem& fs) {
    platform::EntryInfo now = fs.inspect(path);
    if (now.error) {
        AppLogger::warn("cannot check " + path + " before moving it: " + *now.error, tag);
        return RecycleOutcome::failed;
    }
    if (now.exists) {
        if (identity.known() && now.identity != identity) {
            AppLogger::warn("replaced since the scan: " + path, tag);
            return RecycleOutcome::replaced;
        }
        if (!SafetyGuard::isSafeToDelete(now.finalPath)) return RecycleOutcome::refused;
    }
    // Something gone since the scan is left to the move, which reports it
    // the way every other failed move is reported.
    return platform::shellMoveToRecycleBin(path, tag, logAborted) ? RecycleOutcome::moved : RecycleOutcome::failed;
}

}  // namespace kelvane
