#pragma once

#include <QAbstractListModel>
#include <set>
#include <string>

#include "presentation/providers/duplicate_provider.h"

namespace kelvane {

// The duplicate groups in arrival order, one row per group tile. Which tiles
// the user folded is page state kept here by digest, so it survives a clean.
class DuplicateGroupModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { ExpandedRole = Qt::UserRole + 1, SelectionRole };

    explicit DuplicateGroupModel(DuplicateProvider& provider, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    const DuplicateGroup& group(int row) const { return _provider.groups()[row]; }
    const DuplicateProvider& provider() const { return _provider; }

private:
    DuplicateProvider& _provider;
    int _rows = 0;
    std::set<std::string> _folded;
};

}  // namespace kelvane
