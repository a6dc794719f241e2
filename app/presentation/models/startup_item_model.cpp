/*
 * Turns the provider's flat list of startup items into rows grouped by source and answers a view's
 * queries about them. Each `changed` from the provider runs _sync, which rebuilds the rows with
 * their keys and passes both to syncRows. An item row stores only a position in the provider's
 * items, so its texts are read through the provider on demand and the rows must match the list
 * they were built from. Ticks are not kept here either: setData hands them to the provider and
 * data asks for them again.
 */
#include "presentation/models/startup_item_model.h"
#include "presentation/providers/localization_scope.h"

#include "presentation/providers/startup_provider.h"

namespace kelvane {

StartupItemModel::StartupItemModel(StartupProvider& provider, QObject* parent)
    : KeyedListModel(parent), _provider(provider) {
    // The signal reports only later changes, so what the provider already holds is taken in by
    // hand.
    _sync();
    connect(&_provider, &StartupProvider::changed, this, &StartupItemModel::_sync);
}

QString StartupItemModel::sectionTitle(StartupSource source) {
    switch (source) {
        case StartupSource::registryRunCurrentUser: return QStringLiteral("HKCU\\…\\Run");
        case StartupSource::registryRunLocalMachine: return QStringLiteral("HKLM\\…\\Run");
        case StartupSource::registryRunOnceCurrentUser: return QStringLiteral("HKCU\\…\\RunOnce");
        case StartupSource::registryRunOnceLocalMachine: return QStringLiteral("HKLM\\…\\RunOnce");
        case StartupSource::registryRunWow6432: return QStringLiteral("HKLM\\Wow6432Node\\…\\Run");
        // Unlike the fixed registry titles, the folder titles come from appText, so relabel has to
        // announce them after a language change.
        case StartupSource::startupFolderUser: return appText("startup.folderUser");
        case StartupSource::startupFolderCommon: return appText("startup.folderCommon");
    }
    return {};
}

std::vector<StartupItemModel::Row> StartupItemModel::_buildRows() const {
    // Only the scanned phases list items; any other phase shows no list.
    const auto status = _provider.status();
    if (status != StartupProvider::Status::scanned && status != StartupProvider::Status::reported) return {};
    const auto& items = _provider.items();
    std::vector<Row> rows;
    // One pass over the items per source: groups follow kAllStartupSources, and items keep the
    // provider's order within a group. With source A listed before B, items [B, A, B] become
    // header A, item 1, header B, items 0 and 2.
    for (StartupSource source : kAllStartupSources) {
        bool headerAdded = false;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[i].source != source) continue;
            if (!headerAdded) {
                rows.push_back({HeaderRow, source});
                headerAdded = true;
            }
            rows.push_back({ItemRow, source, i});
        }
    }
    return rows;
}

QStringList StartupItemModel::_keys(const std::vector<Row>& rows) const {
    QStringList keys;
    for (const Row& row : rows) {
        // A header has no id, so its key is "#" and the source's number, such as "#2" for value 2.
        keys << (row.kind == HeaderRow ? QStringLiteral("#%1").arg(static_cast<int>(row.source))
                                       : QString::fromStdString(_provider.items()[row.item].id));
    }
    return keys;
}

void StartupItemModel::_sync() {
    std::vector<Row> rows = _buildRows();
    // The keys are read from the rows, so they must be made before the rows are moved away.
    QStringList keys = _keys(rows);
    syncRows(_rows, std::move(rows), std::move(keys));
}

int StartupItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant StartupItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) return {};
    const Row& row = _rows[index.row()];
    switch (role) {
        case KindRole: return row.kind;
        case SourceRole: return static_cast<int>(row.source);
        case MachineWideRole: return isMachineWide(row.source);
        default: break;
    }
    // Headers must leave here: their item stays -1, which is no valid position in the provider's
    // items.
    if (row.kind == HeaderRow) {
        if (role == Qt::DisplayRole) return sectionTitle(row.source);
        if (role == Qt::AccessibleTextRole)
            return isMachineWide(row.source)
                       ? sectionTitle(row.source) + QStringLiteral("; ") + appText("startup.adminBadge")
                       : sectionTitle(row.source);
        return {};
    }

    const StartupItem& item = _provider.items()[row.item];
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(item.name);
        case IdRole: return QString::fromStdString(item.id);
        case CommandRole: return QString::fromStdString(item.command);
        case LocationRole:
            if (item.filePath) return QStringLiteral(".lnk: ") + QString::fromStdString(*item.filePath);
            // Key path `A\B` with value name `C` gives `A\B\C`; with no value name the text ends
            // in the backslash.
            if (item.keyPath) return QString::fromStdString(*item.keyPath + "\\" + item.valueName.value_or(""));
            return QString();
        case Qt::CheckStateRole: return _provider.isSelected(item.id) ? Qt::Checked : Qt::Unchecked;
        case EnabledRole: return item.enabled;
        case Qt::AccessibleTextRole:
            return QStringList{QString::fromStdString(item.name), QString::fromStdString(item.command),
                               data(index, LocationRole).toString()}
                .join(QStringLiteral("; "));
        default: return {};
    }
}

bool StartupItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only Qt::Checked ticks an item; a partial check counts as unticked.
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= static_cast<int>(_rows.size())) return false;
    const Row& row = _rows[index.row()];
    if (row.kind != ItemRow) return false;
    _provider.toggle(_provider.items()[row.item].id, value.toInt() == Qt::Checked);
    return true;
}

void StartupItemModel::relabel() {
    // An empty list has no last row: the range would end at -1.
    if (!_rows.empty())
        emit dataChanged(index(0), index(int(_rows.size()) - 1), {Qt::DisplayRole, Qt::AccessibleTextRole});
}

Qt::ItemFlags StartupItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Headers get no check box, in step with setData, which refuses them.
    if (_rows[index.row()].kind == HeaderRow) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

}  // namespace kelvane
