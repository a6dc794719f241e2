/*
 * Shows the holder's files in sorted order through _rows, a permutation of positions in the
 * holder's stored list. New arrivals go through _append, a new sort order through _resort and a
 * replaced list through _reset, and all three order the rows with _less. _relayout wraps the two
 * reorderings that keep the same files, so that selections and other persistent indexes follow
 * their file. Ticks live in the holder: setData passes them on, and the view is told when
 * selectionChanged comes back.
 */
#include "presentation/models/large_file_list_model.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <numeric>

#include "core/utils/file_size_formatter.h"
#include "core/utils/local_time.h"

namespace kelvane {

LargeFileListModel::LargeFileListModel(LargeFileProvider& provider, QObject* parent)
    : QAbstractListModel(parent), _provider(provider) {
    connect(&provider, &LargeFileProvider::itemsAppended, this, &LargeFileListModel::_append);
    connect(&provider, &LargeFileProvider::itemsReset, this, &LargeFileListModel::_reset);
    connect(&provider, &LargeFileProvider::sortChanged, this, &LargeFileListModel::_resort);
    connect(&provider, &LargeFileProvider::selectionChanged, this, [this] {
        if (!_rows.empty()) emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole, Qt::CheckStateRole});
    });
    _reset();
}

int LargeFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

// The row is not checked here, so callers must pass one below rowCount().
const LargeFileItem& LargeFileListModel::item(int row) const { return _provider.storedItems()[_rows[row]]; }

QVariant LargeFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LargeFileItem& file = item(index.row());
    switch (role) {
        case Qt::DisplayRole: {
            const QString path = QString::fromStdString(file.path);
            // Cuts after the last separator of either kind: in "C:\a\b.iso" it is at 4, so the
            // name starts at 5. With no separator both searches give -1 and the whole path is
            // kept.
            return path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
        }
        case PathRole: return QString::fromStdString(file.path);
        case SizeRole: return qint64(file.size);
        case ModifiedMsRole: return qint64(file.modified.time_since_epoch().count());
        case SelectedRole: return _provider.isSelected(file.path);
        case Qt::CheckStateRole: return _provider.isSelected(file.path) ? Qt::Checked : Qt::Unchecked;
        case Qt::AccessibleTextRole:
            return QStringList{
                data(index, Qt::DisplayRole).toString(), QString::fromStdString(file.path),
                QString::fromStdString(FileSizeFormatter::format(file.size)),
                QString::fromStdString(formatLocalDate(qint64(file.modified.time_since_epoch().count())))}
                .join(QStringLiteral("; "));
        default: return {};
    }
}

bool LargeFileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::CheckStateRole) return false;
    _provider.toggle(item(index.row()).path, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags LargeFileListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void LargeFileListModel::relabel() {
    if (!_rows.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::AccessibleTextRole});
}

// Asks in both directions, since neither file sorting first means they are equal for the current
// sort. The position then decides, which leaves no ties and makes the unstable std::sort give one
// fixed result.
bool LargeFileListModel::_less(int a, int b) const {
    const auto& items = _provider.storedItems();
    if (largeFileSortLess(_provider.sort(), items[a], items[b])) return true;
    if (largeFileSortLess(_provider.sort(), items[b], items[a])) return false;
    return a < b;  // equal files keep arrival order, so the list does not jump
}

// The holder must already store the new files, because _less reads them. With five rows and first
// 5, count 3, the positions 5, 6, 7 are sorted among themselves and added as rows 5 to 7.
void LargeFileListModel::_append(int first, int count) {
    // An empty batch would give beginInsertRows a last row before its first.
    if (count <= 0) return;
    const int oldSize = rowCount();
    beginInsertRows({}, oldSize, oldSize + count - 1);
    std::vector<int> added(count);
    std::iota(added.begin(), added.end(), first);
    std::sort(added.begin(), added.end(), [this](int a, int b) { return _less(a, b); });
    _rows.insert(_rows.end(), added.begin(), added.end());
    endInsertRows();

    // The new rows were appended at the end; moving them to their places is
    // one linear merge, told to the view as a change of layout.
    if (oldSize == 0 || !_less(_rows[oldSize], _rows[oldSize - 1])) return;
    // Reached only when the first new row belongs before the last old one. Both parts are already
    // sorted by _less, as inplace_merge requires.
    _relayout([this, oldSize] {
        std::inplace_merge(_rows.begin(), _rows.begin() + oldSize, _rows.end(),
                           [this](int a, int b) { return _less(a, b); });
    });
}

void LargeFileListModel::_resort() {
    _relayout([this] { std::sort(_rows.begin(), _rows.end(), [this](int a, int b) { return _less(a, b); }); });
}

// Runs `reorder`, which may permute _rows but must not add or drop entries, and moves the
// persistent indexes along.
void LargeFileListModel::_relayout(const std::function<void()>& reorder) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal above, since views and selection models may create persistent indexes
    // in answer to it.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> stored;
    // Remembers the file behind each index, as its row number loses its meaning once the rows
    // move.
    for (const QModelIndex& p : persistent) stored.push_back(_rows[p.row()]);
    reorder();
    if (!persistent.isEmpty()) {
        // The inverse of _rows, from stored position to new row. If the rows go from 2, 0, 1 to 0,
        // 1, 2, an index on row 0 stood for file 2 and moves to row 2.
        std::vector<int> rowOf(_provider.storedItems().size());
        for (int r = 0; r < rowCount(); ++r) rowOf[_rows[r]] = r;
        QModelIndexList moved;
        for (int s : stored) moved.append(index(rowOf[s]));
        changePersistentIndexList(persistent, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LargeFileListModel::_reset() {
    beginResetModel();
    // Starts from every stored position in arrival order and then sorts, so files the holder
    // already had at construction are included.
    _rows.resize(_provider.storedItems().size());
    std::iota(_rows.begin(), _rows.end(), 0);
    std::sort(_rows.begin(), _rows.end(), [this](int a, int b) { return _less(a, b); });
    endResetModel();
}

}  // namespace kelvane
