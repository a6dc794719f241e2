/*
 * Lists the residue items of one kind, sorted through _rows, which holds positions in the holder's
 * list for that kind. A change of those items or of the sort order rebuilds _rows in _reset, while
 * a change of ticks just refreshes the tick roles. Ticks belong to the holder, but the unfolded
 * state is kept here by item id, so it does not depend on row numbers.
 */
#include "presentation/models/residue_list_model.h"

#include <algorithm>
#include <numeric>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {

ResidueListModel::ResidueListModel(ResidueProvider& provider, ResidueKind kind, QObject* parent)
    : QAbstractListModel(parent), _provider(provider), _kind(kind) {
    // The holder sends one signal for all kinds; without this test a change in another kind would
    // reset this list and cost the view its place.
    connect(&provider, &ResidueProvider::itemsChanged, this, [this](ResidueKind changed) {
        if (changed == _kind) _reset();
    });
    // Residue lists hold hundreds of items at most: a re-sort simply rebuilds.
    connect(&provider, &ResidueProvider::sortChanged, this, &ResidueListModel::_reset);
    connect(&provider, &ResidueProvider::selectionChanged, this, [this] {
        if (!_rows.empty()) emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole, Qt::CheckStateRole});
    });
    _reset();
}

int ResidueListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

// Valid for rows below rowCount(), and only while the holder's list is the one _rows was built
// from.
const ResidueItem& ResidueListModel::item(int row) const { return _provider.items(_kind)[_rows[row]]; }

QVariant ResidueListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ResidueItem& residue = item(index.row());
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(residue.name);
        // Gives the row number, which item() accepts, and not the item itself.
        case ItemRole: return index.row();
        case SelectedRole: return _provider.isSelected(residue.id);
        case Qt::CheckStateRole: return _provider.isSelected(residue.id) ? Qt::Checked : Qt::Unchecked;
        case ExpandedRole: return _expanded.contains(residue.id);
        case Qt::AccessibleTextRole: {
            QStringList parts{QString::fromStdString(residue.name), QString::fromStdString(residue.path),
                              QString::fromStdString(FileSizeFormatter::format(residue.size)),
                              appText(labelKey(residue.confidence)), appText(residue.reason)};
            // The evidence is read out only while the tile is unfolded.
            if (_expanded.contains(residue.id)) {
                parts << appText("residue.evidence");
                for (const Message& line : residue.evidence) parts << appText(line);
            }
            return parts.join(QStringLiteral("; "));
        }
        default: return {};
    }
}

Qt::ItemFlags ResidueListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void ResidueListModel::relabel() {
    if (!_rows.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::AccessibleTextRole});
}

// Handles two kinds of edit. A tick goes to the holder and comes back through selectionChanged, so
// nothing is emitted for it here. Unfolding changes this model's own state, so it has to emit
// dataChanged itself.
bool ResidueListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.isValid() && role == Qt::CheckStateRole) {
        _provider.toggleItem(item(index.row()).id, value.toInt() == Qt::Checked);
        return true;
    }
    if (!index.isValid() || role != ExpandedRole) return false;
    const std::string& id = item(index.row()).id;
    if (value.toBool())
        _expanded.insert(id);
    else
        _expanded.erase(id);
    emit dataChanged(index, index, {ExpandedRole});
    return true;
}

// Leaves _expanded alone: an id stays there until its tile is folded, so an item that leaves the
// list and returns is still unfolded.
void ResidueListModel::_reset() {
    beginResetModel();
    const std::vector<ResidueItem>& items = _provider.items(_kind);
    _rows.resize(items.size());
    std::iota(_rows.begin(), _rows.end(), 0);
    const ResidueSort sort = _provider.sort();
    // The positions start in ascending order and the sort is stable, so items that compare equal
    // keep the holder's order: if 0 and 2 tie and 1 sorts first, the rows are 1, 0, 2.
    std::stable_sort(_rows.begin(), _rows.end(),
                     [&](int a, int b) { return residueSortLess(sort, items[a], items[b]); });
    endResetModel();
}

}  // namespace kelvane
