/*
 * Turns the status codes of the Recycle Bin calls into plain values, where a status of 0 means
 * success. Each method asks the bin anew, so size and count come from separate queries and may
 * differ if the bin changes in between.
 */
#include "data/services/recycle_bin_service.h"

#include <string>

#include "core/utils/logger.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "RecycleBin";

// HRESULTs print signed, so failure codes read as negative numbers.
std::string hr(long status) { return std::to_string(static_cast<std::int32_t>(status)); }

}  // namespace

RecycleBinService::RecycleBinService(platform::RecycleBinContents& bin) : _bin(bin) {}

std::int64_t RecycleBinService::querySize() const {
    platform::RecycleBinQuery q = _bin.query();
    if (q.status != 0) {
        AppLogger::warn("SHQueryRecycleBin failed: hr=" + hr(q.status), kTag);
        return 0;
    }
    return q.size;
}

std::int64_t RecycleBinService::queryItemCount() const {
    platform::RecycleBinQuery q = _bin.query();
    // Fails without a log line, unlike querySize.
    return q.status != 0 ? 0 : q.itemCount;
}

bool RecycleBinService::empty() const {
    long status = _bin.empty();
    if (status == 0) return true;
    AppLogger::warn("SHEmptyRecycleBin failed: hr=" + hr(status), kTag);
    return false;
}

}  // namespace kelvane
