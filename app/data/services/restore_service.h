#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// path, if the bin still holds it and the path is free. A permanent deletion
// is never tried. Every restore tried is written to the history.
class RestoreService {
public:
    using BinRestore = std::function<platform::BinRestoreResult(const std::string& path, std::int64_t removedAtMs)>;

    explicit RestoreService(std::shared_ptr<RemovalHistory> history, platform::ProcessRunner* regExe = nullptr,
                            BinRestore bin = {});

    // `ids` name runs (every item of the run) or items ("<run>.<n>"), in
    // the order given; an item named twice is restored once.
    std::vector<RestoreResult> restore(const std::vector<std::string>& ids);
    // The same for items already looked up (the window's ticks).
    std::vector<RestoreResult> restore(const std::vector<HistoryItem>& items);

private:
    RestoreResult _restoreOne(const HistoryItem& item);
    RestoreResult _importKey(const HistoryEntry& entry);
    RestoreResult _writeValue(const HistoryEntry& entry);

    std::shared_ptr<RemovalHistory> _history;
    platform::ProcessRunner& _regExe;
    BinRestore _bin;
};

}  // namespace kelvane
