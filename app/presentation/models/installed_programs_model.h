#pragma once

#include <QAbstractListModel>

#include <vector>

#include "domain/entities/installed_program.h"

namespace kelvane {

class InstalledProgramsProvider;

// The holder's filtered, sorted programs as rows for the programs list. It
// follows every notification of the holder: the list is small, so each one
// swaps the rows as a whole.
class InstalledProgramsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PublisherRole,
        VersionRole,
        InstallLocationRole,
        InstallDateRole,  // yyyy-MM-dd, or empty when the stored date is not valid
        SizeTextRole,     // empty when the program gives no size
        HasUninstallRole,
        UninstallCommandRole,
        KeyPathRole,
    };

    explicit InstalledProgramsModel(InstalledProgramsProvider& provider, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const InstalledProgram* program(int row) const;

private:
    void _reload();

    InstalledProgramsProvider& _provider;
    std::vector<InstalledProgram> _rows;
};

}  // namespace kelvane
