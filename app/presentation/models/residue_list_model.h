#pragma once

#include <QAbstractListModel>
#include <set>
#include <string>
#include <vector>

#include "presentation/providers/residue_provider.h"

namespace kelvane {

// The items of one residue kind in the holder's display order, with which
// tiles the user has unfolded (page state that survives a re-sort).
class ResidueListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { ItemRole = Qt::UserRole + 1, SelectedRole, ExpandedRole };

    ResidueListModel(ResidueProvider& provider, ResidueKind kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Qt::CheckStateRole ticks or unticks the item in the holder.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Tells the view that the words of every row changed (a language change).
    void relabel();
    const ResidueItem& item(int row) const;
    ResidueKind kind() const { return _kind; }

private:
    void _reset();

    ResidueProvider& _provider;
    ResidueKind _kind;
    std::vector<int> _rows;  // positions in the holder's list of this kind
    std::set<std::string> _expanded;
};

}  // namespace kelvane
