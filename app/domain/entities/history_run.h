#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/entities/history_entry.h"

namespace kelvane {

// One item of the history with what became of it since.
struct HistoryItem {
    HistoryEntry entry;
    std::optional<RestoreRecord> lastRestore;  // the latest restore tried for it

    bool restored() const { return lastRestore && lastRestore->outcome == RestoreOutcome::restored; }
    // Why a restore would not even be tried, or nothing when it may be.
    std::optional<RestoreOutcome> refusal() const;
};

// One removal as the history shows it: its items in the order handled.
struct HistoryRunView {
    std::string id;
    std::string module;
    std::int64_t timeMs = 0;  // of its first item
    std::vector<HistoryItem> items;
    std::int64_t bytes = 0;  // scan-time sizes of what it removed
    std::int64_t removed = 0;
    std::int64_t failed = 0;
    std::int64_t restored = 0;

    bool restorable() const;  // some item may be restored
};

// The runs of the history, newest first, each restore joined to its item.
std::vector<HistoryRunView> historyRuns(const std::vector<HistoryEntry>& entries,
                                        const std::vector<RestoreRecord>& restores);

}  // namespace kelvane
