#include "data/services/cleaner_service.h"

#include "core/utils/logger.h"
#include "data/policy/safety_guard.h"

namespace kelvane {

CleanerService::CleanerService(platform::FileSystem& fs) : _fs(fs) {}

CleanReport CleanerService::deleteItems(const std::vector<JunkItem>& items) const {
    CleanReport report;
    for (const JunkItem& item : items) {
        if (item.isVirtual) continue;
        if (!SafetyGuard::isSafeToDelete(item.path)) {
            report.failures.push_back({item.path, kProtectedReason});
            continue;
        }
        platform::RemoveResult result = _fs.removeFile(item.path, item.identity, SafetyGuard::isSafeToDelete);
        switch (result.status) {
            case platform::RemoveStatus::missing: break;
            case platform::RemoveStatus::refused: report.failures.push_back({item.path, kProtectedReason}); break;
            case platform::RemoveStatus::replaced:
                AppLogger::warn("replaced since the scan: " + item.path, "Cleaner");
                report.failures.push_back({item.path, kReplacedReason});
                break;
            case platform::RemoveStatus::failed: {
                std::string reason = result.error.empty() ? "delete failed" : result.error;
                AppLogger::warn("delete failed: " + item.path + " (" + reason + ")", "Cleaner");
                report.failures.push_back({item.path, reason});
                break;
            }
            case platform::RemoveStatus::removed:
                report.bytesFreed += item.size;
                report.itemsDeleted += 1;
                break;
        }
    }
    return report;
}

}  // namespace kelvane
