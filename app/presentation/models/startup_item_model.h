#pragma once

#include <QString>
#include <QStringList>

#include "domain/entities/startup_source.h"
#include "presentation/models/keyed_list_model.h"

namespace kelvane {

class StartupProvider;

// The startup items as one list for a view: each non-empty source group is a
// header row followed by its item rows, in the holder's group order. Follows
// the holder: a change of the rows resets the model, a change of ticks only
// updates them, so the view keeps its scroll position while the user ticks.
class StartupItemModel : public KeyedListModel {
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // RowKind
        SourceRole,                   // StartupSource as int
        MachineWideRole,              // bool
        IdRole,
        CommandRole,
        LocationRole,  // ".lnk: <path>" or "<keyPath>\<valueName>"
        EnabledRole,   // bool: false when Windows is told not to run it
    };
    enum RowKind { HeaderRow, ItemRow };

    explicit StartupItemModel(StartupProvider& provider, QObject* parent = nullptr);

    // Header rows show the group title as their display text.
    static QString sectionTitle(StartupSource source);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt::CheckStateRole on an item row ticks or unticks it in the holder.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Tells the view that the words of every row changed (a language change).
    void relabel();

private:
    struct Row {
        RowKind kind;
        StartupSource source;
        int item = -1;  // index into the holder's items; item rows only
    };

    void _sync();
    std::vector<Row> _buildRows() const;
    QStringList _keys(const std::vector<Row>& rows) const;

    StartupProvider& _provider;
    std::vector<Row> _rows;
};

}  // namespace kelvane
