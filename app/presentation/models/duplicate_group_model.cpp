#include "presentation/models/duplicate_group_model.h"

namespace kelvane {

DuplicateGroupModel::DuplicateGroupModel(DuplicateProvider& provider, QObject* parent)
    : QAbstractListModel(parent), _provider(provider), _rows(static_cast<int>(provider.groups().size())) {
    connect(&provider, &DuplicateProvider::groupsAppended, this, [this](int first, int count) {
        if (count <= 0) return;
        beginInsertRows({}, first, first + count - 1);
        _rows = first + count;
        endInsertRows();
    });
    connect(&provider, &DuplicateProvider::groupsReset, this, [this] {
        beginResetModel();
        _rows = static_cast<int>(_provider.groups().size());
        endResetModel();
    });
    connect(&provider, &DuplicateProvider::selectionChanged, this, [this] {
        if (_rows > 0) emit dataChanged(index(0), index(_rows - 1), {SelectionRole});
    });
}

int DuplicateGroupModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _rows; }

QVariant DuplicateGroupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows) return {};
    const DuplicateGroup& g = group(index.row());
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(g.hash);
        case ExpandedRole: return !_folded.contains(g.hash);
        default: return {};
    }
}

bool DuplicateGroupModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != ExpandedRole) return false;
    const std::string& hash = group(index.row()).hash;
    if (value.toBool())
        _folded.erase(hash);
    else
        _folded.insert(hash);
    emit dataChanged(index, index, {ExpandedRole});
    return true;
}

}  // namespace kelvane
