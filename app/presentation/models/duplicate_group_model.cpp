/*
 * Presents the provider's duplicate groups as a flat list, one row per group, and reads each group
 * when asked. Selection belongs to the provider; folding and the focused copy are view state kept
 * here by the group's hash, so they follow a group when its row number changes. The provider's
 * signals drive the row count, which changes only between the begin and end calls views rely on.
 */
#include "presentation/models/duplicate_group_model.h"

#include <algorithm>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {
namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(FileSizeFormatter::format(bytes)); }

}  // namespace

DuplicateGroupModel::DuplicateGroupModel(DuplicateProvider& provider, QObject* parent)
    : QAbstractListModel(parent), _provider(provider), _rows(static_cast<int>(provider.groups().size())) {
    connect(&provider, &DuplicateProvider::groupsAppended, this, [this](int first, int count) {
        // An empty batch would give a last row before the first, which beginInsertRows() does not
        // allow. For first 10 and count 5 the new rows are 10 to 14 and the total becomes 15.
        if (count <= 0) return;
        beginInsertRows({}, first, first + count - 1);
        _rows = first + count;
        endInsertRows();
    });
    connect(&provider, &DuplicateProvider::groupsReset, this, [this] {
        beginResetModel();
        // Folding and focused copies are not cleared, so a group that comes back with the same
        // hash keeps them.
        _rows = static_cast<int>(_provider.groups().size());
        endResetModel();
    });
    connect(&provider, &DuplicateProvider::selectionChanged, this, [this] {
        // The signal does not say which group changed, so all rows are reported. Without rows
        // there is no valid index to name.
        if (_rows > 0) emit dataChanged(index(0), index(_rows - 1), {SelectionRole, Qt::CheckStateRole});
    });
}

int DuplicateGroupModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _rows; }

QVariant DuplicateGroupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows) return {};
    const DuplicateGroup& g = group(index.row());
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(g.hash);
        // Just the folded hashes are stored, so a group not seen before starts unfolded.
        case ExpandedRole: return !_folded.contains(g.hash);
        case FocusedCopyRole: return focusedCopy(g);
        case Qt::CheckStateRole: {
            // focusedCopy() returns 0 even for a group without paths, so this check has to come
            // before indexing.
            if (g.paths.empty()) return {};
            return _provider.isSelected(g.paths[std::size_t(focusedCopy(g))]) ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::AccessibleTextRole: {
            const QString header = appText("duplicates.groupHeader", {{QStringLiteral("n"), qint64(g.count())},
                                                                      {QStringLiteral("size"), sizeText(g.size)}});
            const QString saving =
                appText("duplicates.saving", {{QStringLiteral("size"), sizeText(g.reclaimableBytes())}});
            // A folded tile shows no single copy, so its text stops at header and saving.
            // Otherwise the focused copy is named too, counted from 1: index 0 is read out as copy
            // 1.
            if (_folded.contains(g.hash) || g.paths.empty())
                return appText("duplicates.foldedRow",
                               {{QStringLiteral("header"), header}, {QStringLiteral("saving"), saving}});
            const int copy = focusedCopy(g);
            return appText("duplicates.copyRow",
                           {{QStringLiteral("header"), header},
                            {QStringLiteral("saving"), saving},
                            {QStringLiteral("k"), copy + 1},
                            {QStringLiteral("n"), qint64(g.paths.size())},
                            {QStringLiteral("path"), QString::fromStdString(g.paths[std::size_t(copy)])}});
        }
        default: return {};
    }
}

int DuplicateGroupModel::focusedCopy(const DuplicateGroup& g) const {
    const auto it = _focusedCopy.find(g.hash);
    const int copy = it == _focusedCopy.end() ? 0 : it->second;
    // A stored index may be too large for the group as it is now: 4 in a group of 3 paths gives 2.
    // The inner max keeps the upper bound at 0 for an empty group, since clamp needs bounds in
    // order.
    return std::clamp(copy, 0, std::max(0, int(g.paths.size()) - 1));
}

Qt::ItemFlags DuplicateGroupModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Only an unfolded tile shows its ticks.
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return _folded.contains(group(index.row()).hash) ? base : base | Qt::ItemIsUserCheckable;
}

void DuplicateGroupModel::relabel() {
    // The texts are built whenever they are read, so announcing the role is enough to have them
    // fetched again.
    if (_rows > 0) emit dataChanged(index(0), index(_rows - 1), {Qt::AccessibleTextRole});
}

bool DuplicateGroupModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= _rows) return false;
    if (role == Qt::CheckStateRole) {
        const DuplicateGroup& g = group(index.row());
        if (g.paths.empty()) return false;
        // The tick acts on the focused copy alone. No dataChanged is emitted here; selection
        // changes are announced through the provider's selectionChanged, connected in the
        // constructor.
        _provider.toggle(g.paths[std::size_t(focusedCopy(g))], value.toInt() == Qt::Checked);
        return true;
    }
    if (role == FocusedCopyRole) {
        // Stored as given; focusedCopy() brings it into range on reading.
        _focusedCopy[group(index.row()).hash] = value.toInt();
        // Tick and accessible text describe the focused copy, so they change along with it.
        emit dataChanged(index, index, {FocusedCopyRole, Qt::CheckStateRole, Qt::AccessibleTextRole});
        return true;
    }
    if (role != ExpandedRole) return false;
    const std::string& hash = group(index.row()).hash;
    if (value.toBool())
        _folded.erase(hash);
    else
        _folded.insert(hash);
    emit dataChanged(index, index, {ExpandedRole});
    return true;
}

}  // namespace kelvane
