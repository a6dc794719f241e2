/*
 * Flattens the holder's runs and their items into one list, where a row stores positions in the
 * holder's list and no copy of its data. The holder's changed signal leads to _sync, which
 * rebuilds rows and keys together and lets syncRows choose between an update and a reset. data()
 * looks the positions up again whenever the view asks. Edits go the other way: setData and
 * toggleExpanded change the holder and leave the rows alone until that signal arrives. Positions
 * hold only as long as the holder's runs stay as they were at the last _sync.
 */
#include "presentation/models/history_model.h"

#include "core/utils/file_size_formatter.h"
#include "core/utils/local_time.h"
#include "presentation/providers/history_provider.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {
namespace {

// The arguments 2, 10 and '0' ask for at least two digits in base ten, padded with zeros, so 5
// March 2024 at 7:09 local time gives "2024-03-05 07:09".
QString timeText(std::int64_t ms) {
    const LocalDateTime t = toLocalDateTime(ms);
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(t.year)
        .arg(t.month, 2, 10, QChar('0'))
        .arg(t.day, 2, 10, QChar('0'))
        .arg(t.hour, 2, 10, QChar('0'))
        .arg(t.minute, 2, 10, QChar('0'));
}

// The first match wins, so the order of the tests is the rule. The removal outcome comes before
// the method, so a permanent deletion that did not succeed shows its outcome. The last restore
// attempt counts only for an item that was removed, not permanently, and is not restored.
QString itemState(const HistoryItem& item) {
    if (item.restored()) return appText("history.itemRestored");
    if (item.entry.outcome != RemovalOutcome::removed)
        return appText(QStringLiteral("removal.") + QString::fromUtf8(removalOutcomeId(item.entry.outcome)));
    if (item.entry.method == HistoryMethod::permanent) return appText("restore.permanent");
    if (item.lastRestore)
        return appText(QStringLiteral("restore.") + QString::fromUtf8(restoreOutcomeId(item.lastRestore->outcome)));
    return appText("history.itemRemoved");
}

}  // namespace

HistoryModel::HistoryModel(HistoryProvider& provider, QObject* parent) : KeyedListModel(parent), _provider(provider) {
    _sync();
    connect(&_provider, &HistoryProvider::changed, this, &HistoryModel::_sync);
}

// With two runs, the first unfolded and holding two items, the rows are run 0, item 0/0, item 0/1,
// run 1. A folded run adds just its own row.
std::vector<HistoryModel::Row> HistoryModel::_buildRows() const {
    std::vector<Row> rows;
    const auto& runs = _provider.runs();
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        rows.push_back({RunRow, r});
        if (!_provider.isExpanded(runs[r].id)) continue;
        for (int i = 0; i < static_cast<int>(runs[r].items.size()); ++i) rows.push_back({ItemRow, r, i});
    }
    return rows;
}

// One key per row, in row order. Folding or unfolding a run that has items changes this list,
// which makes syncRows reset the model.
QStringList HistoryModel::_keys(const std::vector<Row>& rows) const {
    QStringList keys;
    const auto& runs = _provider.runs();
    for (const Row& row : rows) {
        keys << QString::fromStdString(row.kind == RunRow ? runs[row.run].id
                                                          : runs[row.run].items[row.item].entry.id());
    }
    return keys;
}

void HistoryModel::_sync() {
    std::vector<Row> rows = _buildRows();
    // The keys are read from the rows, so this has to come before the rows are moved away.
    QStringList keys = _keys(rows);
    syncRows(_rows, std::move(rows), std::move(keys));
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) return {};
    const Row& row = _rows[index.row()];
    const HistoryRunView& run = _provider.runs()[row.run];
    if (row.kind == RunRow) {
        switch (role) {
            case KindRole: return RunRow;
            case IdRole: return QString::fromStdString(run.id);
            case Qt::DisplayRole:
                return timeText(run.timeMs) + QStringLiteral(" · ") +
                       appText(QStringLiteral("history.module.") + QString::fromStdString(run.module));
            case DetailRole:
                return appText("history.runSummary",
                               {{"n", qint64(run.items.size())},
                                {"size", QString::fromStdString(FileSizeFormatter::format(run.bytes))},
                                {"removed", qint64(run.removed)},
                                {"failed", qint64(run.failed)},
                                {"restored", qint64(run.restored)}});
            case ExpandedRole: return _provider.isExpanded(run.id);
            case RestorableRole: return run.restorable();
            // Items that refuse a restore are left out of both counts. Of five items with two
            // refused, three ticks give Checked and one gives PartiallyChecked.
            case Qt::CheckStateRole: {
                int ticked = 0, restorable = 0;
                for (const HistoryItem& item : run.items) {
                    if (item.refusal()) continue;
                    ++restorable;
                    ticked += _provider.isSelected(item.entry.id());
                }
                // Tested first because a run with nothing restorable has 0 of 0 ticked, which the
                // next line would call Checked.
                if (ticked == 0) return Qt::Unchecked;
                return ticked == restorable ? Qt::Checked : Qt::PartiallyChecked;
            }
        }
        // A run row must not fall through to the item code: its item position is -1.
        return {};
    }
    const HistoryItem& item = run.items[row.item];
    switch (role) {
        case KindRole: return ItemRow;
        case IdRole: return QString::fromStdString(item.entry.id());
        case Qt::DisplayRole: return QString::fromStdString(item.entry.path);
        case DetailRole:
            return appText(QStringLiteral("history.method.") + QString::fromUtf8(historyMethodId(item.entry.method))) +
                   QStringLiteral(" · ") + itemState(item);
        case RestorableRole: return !item.refusal();
        case RestoredRole: return item.restored();
        case Qt::CheckStateRole: return _provider.isSelected(item.entry.id()) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

bool HistoryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= static_cast<int>(_rows.size())) return false;
    const Row& row = _rows[index.row()];
    const HistoryRunView& run = _provider.runs()[row.run];
    // Anything but Checked unticks, PartiallyChecked included.
    const bool ticked = value.toInt() == Qt::Checked;
    if (row.kind == RunRow)
        _provider.toggleRun(run.id, ticked);
    else
        _provider.toggle(run.items[row.item].entry.id(), ticked);
    return true;
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Asks data() for the role, so run rows and item rows each apply their own rule for what may
    // be ticked.
    if (index.data(RestorableRole).toBool()) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void HistoryModel::toggleExpanded(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) return;
    const Row& row = _rows[index.row()];
    if (row.kind == RunRow) _provider.toggleExpanded(_provider.runs()[row.run].id);
}

}  // namespace kelvane
