/*
 * Serves the installed programs to a view from a copy of the holder's list. The constructor fills
 * the copy, and the holder's changed signal makes _reload replace it inside a model reset. data()
 * finds its row through program(), which does the range check for both, and turns missing values
 * into empty text. Because the rows are a copy, they stay consistent with what the view was told
 * until the next reset.
 */
#include "presentation/models/installed_programs_model.h"

#include <cstdio>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/installed_programs_provider.h"

namespace kelvane {
namespace {

// An absent value and an empty stored one look the same to the view.
QString optionalText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// Month and day are padded to two digits, so 7 April 2023 gives "2023-04-07", and such texts with
// four-digit years also sort by date.
QString dateText(const InstalledProgram& program) {
    const auto day = program.installDateTime();
    if (!day) return {};
    const std::chrono::year_month_day ymd{*day};
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return QString::fromLatin1(text);
}

}  // namespace

InstalledProgramsModel::InstalledProgramsModel(InstalledProgramsProvider& provider, QObject* parent)
    : QAbstractListModel(parent), _provider(provider) {
    connect(&_provider, &InstalledProgramsProvider::changed, this, &InstalledProgramsModel::_reload);
    _rows = _provider.programs();
}

void InstalledProgramsModel::_reload() {
    beginResetModel();
    // The swap has to stay between the begin and end calls, or the view would use old row numbers
    // on new rows.
    _rows = _provider.programs();
    endResetModel();
}

int InstalledProgramsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

// Returns null for a row out of range. The pointer leads into _rows, so it must not be kept across
// a _reload.
const InstalledProgram* InstalledProgramsModel::program(int row) const {
    if (row < 0 || row >= static_cast<int>(_rows.size())) return nullptr;
    return &_rows[static_cast<std::size_t>(row)];
}

QVariant InstalledProgramsModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, so program() returns null for it too.
    const InstalledProgram* p = program(index.row());
    if (!p || index.parent().isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case NameRole: return QString::fromStdString(p->name);
        case PublisherRole: return optionalText(p->publisher);
        case VersionRole: return optionalText(p->displayVersion);
        case InstallLocationRole: return optionalText(p->installLocation);
        case InstallDateRole: return dateText(*p);
        case SizeTextRole:
            return p->sizeBytes() ? QString::fromStdString(FileSizeFormatter::format(*p->sizeBytes())) : QString();
        case HasUninstallRole: return p->uninstallString.has_value();
        case UninstallCommandRole: return optionalText(p->uninstallString);
        case KeyPathRole: return QString::fromStdString(p->keyPath);
        default: return {};
    }
}

// This replaces the default names and does not extend them, so Qt::DisplayRole has no name here;
// the same text is reached as "name".
QHash<int, QByteArray> InstalledProgramsModel::roleNames() const {
    return {{NameRole, "name"},
            {PublisherRole, "publisher"},
            {VersionRole, "version"},
            {InstallLocationRole, "installLocation"},
            {InstallDateRole, "installDate"},
            {SizeTextRole, "sizeText"},
            {HasUninstallRole, "hasUninstall"},
            {UninstallCommandRole, "uninstallCommand"},
            {KeyPathRole, "keyPath"}};
}

}  // namespace kelvane
