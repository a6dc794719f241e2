#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "data/policy/safety_guard.h"
#include "data/services/removal_history.h"
#include "domain/entities/history_run.h"
#include "platform/process/process_runner.h"
#include "platform/recycle_bin/recycle_bin_restore.h"

namespace kelvane {

struct RestoreResult {
    std::string item;  // HistoryEntry::id(), or the id asked for when unknown
    std::string path;
    RestoreOutcome outcome = RestoreOutcome::failed;
    std::string detail;  // the system's message, when it gave one
};

// Puts back what a removal took, from what the history kept of it: a
// registry key by importing its .reg backup, only while no key of that path
// exists; a startup value written back with its type and data in its view,
// unless a value of that name exists; a Recycle Bin item moved back to its
// path, if the bin still holds it, the path is free, one a removal may take
// from, and its folder still leads where the path says. A permanent deletion
// is never tried, nor is anything put in a place no removal takes from (a
// history edited by hand). Every restore tried is written to the history.
// A stop request ends it after the item at hand, never inside one: the rest
// come back `notTried` and the history says nothing of them.
class RestoreService {
public:
    using BinRestore = std::function<platform::BinRestoreResult(const std::string& path, std::int64_t removedAtMs)>;
    // After each item tried: how many are done of how many wanted.
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    explicit RestoreService(std::shared_ptr<RemovalHistory> history, platform::ProcessRunner* regExe = nullptr,
                            BinRestore bin = {});

    // `ids` name runs (every item of the run) or items ("<run>.<n>"), in
    // the order given; an item named twice is restored once.
    std::vector<RestoreResult> restore(const std::vector<std::string>& ids, std::stop_token stop = {});
    // The same for items already looked up (the window's ticks), each taken
    // as the history holds it now.
    std::vector<RestoreResult> restore(const std::vector<HistoryItem>& items, std::stop_token stop = {});
    // Called from the thread that restores.
    void onProgress(Progress progress) { _progress = std::move(progress); }

private:
    std::vector<RestoreResult> _restoreAll(const std::vector<HistoryItem>& items, std::stop_token stop);
    // Why a Recycle Bin item may not go back to its path, if it may not.
    std::optional<RestoreResult> _refusesPlace(const HistoryEntry& entry);
    RestoreResult _restoreOne(const HistoryItem& item);
    RestoreResult _importKey(const HistoryEntry& entry);
    RestoreResult _writeValue(const HistoryEntry& entry);

    std::shared_ptr<RemovalHistory> _history;
    platform::ProcessRunner& _regExe;
    BinRestore _bin;
    Progress _progress;
    std::optional<SafetyGuard> _guard;  // looked up once, when first needed
};

}  // namespace kelvane
