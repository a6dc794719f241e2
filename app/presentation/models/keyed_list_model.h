#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <utility>
#include <vector>

namespace kelvane {

// A list model that builds its rows afresh from its holder on every change
// and tells them apart by one key a row. Rows that name the same items in
// the same order (perhaps moved within the holder's list) only update their
// data, so the view keeps its scroll position and current row while the
// user ticks; any other change resets the model.
class KeyedListModel : public QAbstractListModel {
protected:
    using QAbstractListModel::QAbstractListModel;

    // Puts `fresh` in place of `rows`; `keys` name the fresh rows in order.
    template <class Row>
    void syncRows(std::vector<Row>& rows, std::vector<Row> fresh, QStringList keys) {
        if (keys == _rowKeys) {
            rows = std::move(fresh);
            if (!rows.empty()) emit dataChanged(index(0), index(static_cast<int>(rows.size()) - 1));
            return;
        }
        beginResetModel();
        rows = std::move(fresh);
        _rowKeys = std::move(keys);
        endResetModel();
    }

private:
    QStringList _rowKeys;
};

}  // namespace kelvane
