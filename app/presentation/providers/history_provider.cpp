/*
 * Loads the removal history on a worker, keeps its runs with an index of their items, and restores
 * the ticked ones. A reload or a restore sets a busy status on the UI thread, does its work in the
 * one shared job, and posts the outcome back to a common last step that replaces the runs and
 * prunes the ticks. The busy check keeps the two from overlapping. Ticks are held by item id, so
 * they outlast the runs they were made on.
 */
#include "presentation/providers/history_provider.h"

#include <exception>

#include "core/utils/logger.h"

namespace kelvane {

// Both callables hold the shared pointer, so the history lives as long as a job still uses a copy
// of them.
HistoryProvider::HistoryProvider(std::shared_ptr<RemovalHistory> history, QObject* parent)
    : HistoryProvider([history] { return history->read(); },
                      [history](const std::vector<HistoryItem>& items, std::stop_token stop) {
                          return RestoreService(history).restore(items, std::move(stop));
                      },
                      parent) {}

HistoryProvider::HistoryProvider(Load load, Restore restore, QObject* parent)
    : QObject(parent), _load(std::move(load)), _restore(std::move(restore)) {}

void HistoryProvider::reload() {
    if (isBusy()) return;
    _status = Status::loading;
    _error.reset();
    emit changed();
    // The worker uses its own copy of the loader and leaves the members alone; the posted lambda
    // changes them.
    _job.start([this, load = _load](std::stop_token, const BackgroundJob::Post& post) {
        HistoryLog log;
        try {
            log = load();
        } catch (const std::exception& e) {
            log.error = e.what();
        }
        post([this, log = std::move(log)]() mutable { _loaded(std::move(log)); });
    });
}

void HistoryProvider::_loaded(HistoryLog log) {
    _skippedLines = log.skippedLines;
    // A failed read keeps the runs and their index as they were, so the page can still show the
    // previous list beside the error.
    if (log.error) {
        _status = Status::error;
        _error = log.error;
        emit changed();
        return;
    }
    _runs = historyRuns(log.entries, log.restores);
    // The index points into _runs, so it must be rebuilt whenever that vector is replaced, or its
    // pointers would dangle.
    _items.clear();
    for (const HistoryRunView& run : _runs) {
        for (const HistoryItem& item : run.items) _items.emplace(item.entry.id(), &item);
    }
    // Ticks of items that can no longer be restored (restored meanwhile, by
    // the console perhaps) go.
    std::erase_if(_selection, [this](const std::string& id) {
        const HistoryItem* item = _find(id);
        return !item || item->refusal();
    });
    _status = Status::loaded;
    emit changed();
}

const HistoryItem* HistoryProvider::_find(const std::string& itemId) const {
    auto found = _items.find(itemId);
    return found == _items.end() ? nullptr : found->second;
}

void HistoryProvider::toggleExpanded(const std::string& runId) {
    // erase returns 0 when the run was folded, and only then is the id inserted, so one call flips
    // the state.
    if (!_expanded.erase(runId)) _expanded.insert(runId);
    emit changed();
}

void HistoryProvider::toggle(const std::string& itemId, bool value) {
    if (_status == Status::restoring) return;
    const HistoryItem* item = _find(itemId);
    if (!item || item->refusal()) return;
    // insert and erase tell whether the set changed: ticking an item already ticked ends here
    // without a signal.
    if (value ? !_selection.insert(itemId).second : _selection.erase(itemId) == 0) return;
    emit changed();
}

void HistoryProvider::toggleRun(const std::string& runId, bool value) {
    if (_status == Status::restoring) return;
    for (const HistoryRunView& run : _runs) {
        if (run.id != runId) continue;
        for (const HistoryItem& item : run.items) {
            if (item.refusal()) continue;
            if (value)
                _selection.insert(item.entry.id());
            else
                _selection.erase(item.entry.id());
        }
    }
    emit changed();
}

void HistoryProvider::restoreSelected() {
    if (isBusy() || _selection.empty()) return;
    // Copies, so the worker never follows pointers into _runs.
    std::vector<HistoryItem> items;
    for (const std::string& id : _selection) {
        if (const HistoryItem* item = _find(id)) items.push_back(*item);
    }
    _status = Status::restoring;
    emit changed();
    _job.start([this, items = std::move(items), restore = _restore, load = _load](std::stop_token stop,
                                                                                  const BackgroundJob::Post& post) {
        std::vector<RestoreResult> results;
        HistoryLog log;
        try {
            results = restore(items, stop);
            // Read again so the list shows what the restore changed; if this throws, the results
            // already gathered are still posted.
            log = load();
        } catch (const std::exception& e) {
            AppLogger::error("restore failed", e.what(), "HistoryProvider");
            log.error = e.what();
        }
        post([this, results = std::move(results), log = std::move(log)]() mutable {
            // What a stop came before stays ticked, to be restored next.
            _selection.clear();
            // If three ticked items come back as one tried and two notTried, just those two are
            // ticked again. This precedes _loaded, which prunes the ticks and emits the signal.
            for (const RestoreResult& r : results)
                if (r.outcome == RestoreOutcome::notTried) _selection.insert(r.item);
            _lastRestore = std::move(results);
            _loaded(std::move(log));
        });
    });
}

void HistoryProvider::cancelRestore() {
    // Only a request: the status stays at restoring until the worker's results arrive.
    if (_status == Status::restoring) _job.requestStop();
}

}  // namespace kelvane
