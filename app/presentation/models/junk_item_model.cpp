/*
 * Presents a fixed snapshot of junk items as a table. The constructor copies, filters and sorts
 * the rows once, and nothing adds, removes or moves them afterwards. data() formats cells on
 * request and fills in the modification time of a row the first time that cell is read.
 */
#include "presentation/models/junk_item_model.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"

namespace kelvane {

JunkItemModel::JunkItemModel(const std::vector<JunkItem>& items, QObject* parent) : QAbstractTableModel(parent) {
    for (const JunkItem& item : items)
        if (!item.isVirtual) _rows.push_back({item, std::nullopt});
    // Items of equal size keep the order in which they were passed in.
    std::stable_sort(_rows.begin(), _rows.end(), [](const Row& a, const Row& b) { return a.item.size > b.item.size; });
}

int JunkItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

int JunkItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant JunkItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(_rows.size())) return {};
    const Row& row = _rows[std::size_t(index.row())];
    const QString path = QString::fromStdString(row.item.path);
    if (role == PathRole) return path;
    // Alignment is answered before the filter below, which lets through just the roles that share
    // the cell's text.
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) return {};
    switch (index.column()) {
        case PathColumn: return path;
        case SizeColumn: return QString::fromStdString(FileSizeFormatter::format(row.item.size));
        case ModifiedColumn:
            // No value means the file system was not asked yet; an empty string means it was asked
            // and gave no valid time, as for a file that is gone. Both results are kept, so the
            // disk is read once per row and a later change of the file does not show.
            if (!row.modified) {
                const QDateTime when = QFileInfo(path).lastModified();
                row.modified = when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
            }
            return *row.modified;
    }
    return {};
}

QVariant JunkItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case PathColumn: return appText("look.columnPath");
        case SizeColumn: return appText("look.columnSize");
        case ModifiedColumn: return appText("look.columnModified");
    }
    return {};
}

void JunkItemModel::relabel() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    // An empty table has no valid corner indexes to report.
    if (!_rows.empty()) emit dataChanged(index(0, 0), index(int(_rows.size()) - 1, kColumns - 1));
}

}  // namespace kelvane
