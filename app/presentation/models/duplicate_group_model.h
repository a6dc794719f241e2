#pragma once

#include <QAbstractListModel>
#include <map>
#include <set>
#include <string>

#include "presentation/providers/duplicate_provider.h"

namespace kelvane {

// The duplicate groups in arrival order, one row per group tile. Which tiles
// the user folded is page state kept here by digest, so it survives a clean.
// A tile holds several ticks: the keyboard works on one copy of it at a time
// (FocusedCopyRole), and the row's check state and accessible text are that
// copy's.
class DuplicateGroupModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { ExpandedRole = Qt::UserRole + 1, SelectionRole, FocusedCopyRole };

    explicit DuplicateGroupModel(DuplicateProvider& provider, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Qt::CheckStateRole ticks or unticks the focused copy in the holder.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Tells the view that the words of every row changed (a language change).
    void relabel();
    const DuplicateGroup& group(int row) const { return _provider.groups()[row]; }
    const DuplicateProvider& provider() const { return _provider; }
    // The copy of `g` the keyboard works on, within its paths.
    int focusedCopy(const DuplicateGroup& g) const;

private:
    DuplicateProvider& _provider;
    int _rows = 0;
    std::set<std::string> _folded;
    std::map<std::string, int> _focusedCopy;  // by digest; 0 when absent
};

}  // namespace kelvane
