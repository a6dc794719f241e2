#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/startup_item.h"

namespace kelvane {

// Turns startup items off and on the way Task Manager does: the value or
// shortcut stays where it is, and a binary value under Explorer's
// StartupApproved key says whether Windows runs it at log-on. That value is
// 12 bytes: a flag whose low bit means disabled (Windows writes 0x02 and
// 0x06 for enabled, 0x03 and 0x07 for disabled), three zero bytes, then the
// FILETIME it was disabled (zero when enabled). No record means enabled.
class StartupApprovalService {
public:
    static constexpr const char* kApprovedKey =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved";

    // Where an item's state is kept: Run (the root's own Run key), Run32
    // (HKLM Run in the 32-bit view) or StartupFolder, under the root the item
    // came from, always in the 64-bit view. RunOnce items have none: Windows
    // runs them once and keeps no state for them.
    struct Place {
        platform::RegRoot root = platform::RegRoot::hkcu;
        std::string subKey;
        std::string valueName;  // the Run value's name, or the shortcut's file name
    };
    static std::optional<Place> placeOf(const StartupItem& item);

    // Whether the recorded state lets the item run.
    static bool isEnabled(const StartupItem& item);

    // Records the state of each item; an item that is gone, a RunOnce item or
    // a state the system would not store becomes a failure named by
    // StartupItem::failureKey(). Counted in itemsDeleted: the items changed.
    static CleanReport setEnabled(const std::vector<StartupItem>& items, bool enabled,
                                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    static std::vector<std::uint8_t> stateBytes(bool enabled, std::chrono::system_clock::time_point when);
};

}  // namespace kelvane
