#pragma once

#include <QStringList>

#include <vector>

#include "presentation/models/keyed_list_model.h"

namespace kelvane {

class HistoryProvider;

// The history as one list for a view: a row per run, newest first, and
// under each unfolded run a row per item. Follows the holder: a change of
// the rows resets the model, a change of ticks or texts only updates them,
// so the view keeps its place while the user ticks.
class HistoryModel : public KeyedListModel {
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // RowKind
        IdRole,                       // run or item id
        DetailRole,                   // the run's counts, or the item's method and state
        ExpandedRole,                 // run rows
        RestorableRole,               // item rows: it may be ticked
        RestoredRole,                 // item rows
    };
    enum RowKind { RunRow, ItemRow };

    explicit HistoryModel(HistoryProvider& provider, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::CheckStateRole ticks an item, or every restorable item of a run.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Unfolds or folds the run of a run row.
    void toggleExpanded(const QModelIndex& index);

private:
    struct Row {
        RowKind kind;
        int run = 0;
        int item = -1;  // item rows only
    };

    void _sync();
    std::vector<Row> _buildRows() const;
    QStringList _keys(const std::vector<Row>& rows) const;

    HistoryProvider& _provider;
    std::vector<Row> _rows;
};

}  // namespace kelvane
