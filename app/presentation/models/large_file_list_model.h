#pragma once

#include <QAbstractListModel>
#include <functional>
#include <vector>

#include "presentation/providers/large_file_provider.h"

namespace kelvane {

// The found large files in the holder's display order. Keeps an index into
// the holder's arrival-ordered list instead of a sorted copy: new arrivals
// are merged into it, a new order re-sorts it, and no notification copies
// the files.
class LargeFileListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1, SizeRole, ModifiedMsRole, SelectedRole };

    explicit LargeFileListModel(LargeFileProvider& provider, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Qt::CheckStateRole ticks or unticks the file in the holder.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Tells the view that the words of every row changed (a language change).
    void relabel();
    const LargeFileItem& item(int row) const;

private:
    bool _less(int a, int b) const;
    void _append(int first, int count);
    void _resort();
    void _relayout(const std::function<void()>& reorder);
    void _reset();

    LargeFileProvider& _provider;
    std::vector<int> _rows;  // positions in the holder's stored list
};

}  // namespace kelvane
