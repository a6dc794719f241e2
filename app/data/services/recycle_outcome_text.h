#pragma once

#include <optional>
#include <string>

#include "data/services/scanned_recycle.h"
#include "data/services/cleaner_service.h"

namespace kelvane {

// What a report says about a Recycle Bin move that did not happen; nothing
// when it did. `failedText` is the caller's own wording for a failed move.
inline std::optional<std::string> recycleFailureText(RecycleOutcome outcome, const std::string& failedText) {
    switch (outcome) {
        case RecycleOutcome::moved: return std::nullopt;
        case RecycleOutcome::refused: return CleanerService::kProtectedReason;
        case RecycleOutcome::replaced: return CleanerService::kReplacedReason;
        case RecycleOutcome::failed: break;
    }
    return failedText;
}

}  // namespace kelvane
