#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/services/removal_history.h"
#include "data/services/restore_service.h"
#include "domain/entities/history_run.h"
#include "presentation/providers/background_job.h"

namespace kelvane {

// The history page's state: the runs the history holds, newest first, which
// of them are unfolded, the ticked items, and the results of the last
// restore. Reading and restoring run off the UI thread; state changes and
// `changed` happen only on it.
class HistoryProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)

public:
    enum class Status { idle, loading, loaded, restoring, error };
    Q_ENUM(Status)

    // Both run on a worker thread.
    using Load = std::function<HistoryLog()>;
    using Restore = std::function<std::vector<RestoreResult>(const std::vector<HistoryItem>&, std::stop_token)>;

    // Over `history`: its file, and the restore service on it.
    explicit HistoryProvider(std::shared_ptr<RemovalHistory> history, QObject* parent = nullptr);
    HistoryProvider(Load load, Restore restore, QObject* parent = nullptr);

    Status status() const { return _status; }
    const std::optional<std::string>& error() const { return _error; }
    const std::vector<HistoryRunView>& runs() const { return _runs; }
    std::int64_t skippedLines() const { return _skippedLines; }
    const std::optional<std::vector<RestoreResult>>& lastRestore() const { return _lastRestore; }
    bool isBusy() const { return _status == Status::loading || _status == Status::restoring; }

    bool isExpanded(const std::string& runId) const { return _expanded.contains(runId); }
    bool isSelected(const std::string& itemId) const { return _selection.contains(itemId); }
    int selectedCount() const { return static_cast<int>(_selection.size()); }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void restoreSelected();
    // Asks a running restore to end after the item at hand; what it never
    // tried stays as it was, and the results name it `notTried`.
    Q_INVOKABLE void cancelRestore();
    void toggleExpanded(const std::string& runId);
    // Only items that may be restored can be ticked; a run ticks all of its
    // own. Neither changes anything while a restore runs.
    void toggle(const std::string& itemId, bool value);
    void toggleRun(const std::string& runId, bool value);

signals:
    void changed();

private:
    const HistoryItem* _find(const std::string& itemId) const;
    void _loaded(HistoryLog log);

    Load _load;
    Restore _restore;
    Status _status = Status::idle;
    std::optional<std::string> _error;
    std::vector<HistoryRunView> _runs;
    std::unordered_map<std::string, const HistoryItem*> _items;  // into _runs, by item id
    std::int64_t _skippedLines = 0;
    std::set<std::string> _expanded;
    std::set<std::string> _selection;
    std::optional<std::vector<RestoreResult>> _lastRestore;
    // Last member: stopped and joined before the state it posts to goes.
    BackgroundJob _job{this};
};

}  // namespace kelvane
