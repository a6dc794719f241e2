#pragma once

#include <optional>
#include <string>

#include "data/platform/recycle_bin_move.h"
#include "data/services/cleaner_service.h"

namespace kelvane {

// What a report says about a Recycle Bin move that did not happen; nothing
// when it did. `failedText` is the caller's own wording for a failed move.
inline std::optional<std::string> recycleFailureText(platform::RecycleOutcome outcome, const std::string& failedText) {
    switch (outcome) {
        case platform::RecycleOutcome::moved: return std::nullopt;
        case platform::RecycleOutcome::refused: return CleanerService::kProtectedReason;
        case platform::RecycleOutcome::replaced: return CleanerService::kReplacedReason;
        case platform::RecycleOutcome::failed: break;
    }
    return failedText;
}

}  // namespace kelvane
