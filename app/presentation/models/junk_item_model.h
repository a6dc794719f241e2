#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "domain/entities/junk_item.h"

namespace kelvane {

// What one junk category found, as a table: path, size and the time it was
// last changed, largest first. The scan does not read the times; each is
// asked of the file system when its row is first shown, so a category of
// many thousands opens at once.
class JunkItemModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { PathColumn, SizeColumn, ModifiedColumn, kColumns };
    static constexpr int PathRole = Qt::UserRole + 1;

    // Virtual items (the bin, the DNS cache) are no files and are left out.
    explicit JunkItemModel(const std::vector<JunkItem>& items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The column titles are words: a language change re-reads them.
    void relabel();

private:
    struct Row {
        JunkItem item;
        mutable std::optional<QString> modified;
    };
    std::vector<Row> _rows;
};

}  // namespace kelvane
