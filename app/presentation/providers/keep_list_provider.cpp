/*
 * Reads the user's keep-list entries from the settings, joins them with the machine policy and
 * installs the result, at construction and again after each edit. An edit changes the entries
 * first; one shared step then saves, installs and announces them.
 */
#include "presentation/providers/keep_list_provider.h"

#include <memory>

#include "data/policy/keep_list.h"
#include "data/services/settings_store.h"

namespace kelvane {

KeepListProvider::KeepListProvider(SettingsStore& settings, MachinePolicy policy, QObject* parent)
    : QObject(parent), _settings(settings), _policy(std::move(policy)) {
    for (const std::string& entry :
         _settings.getStringList(KeepList::kSettingsKey).value_or(std::vector<std::string>{}))
        _entries.append(QString::fromStdString(entry));
    // The window's store is the one the list is read from, whatever file the
    // process-wide store would open.
    std::vector<std::string> user;
    for (const QString& entry : _entries) user.push_back(entry.toStdString());
    KeepList::install(std::make_shared<const KeepList>(user, _policy));
}

void KeepListProvider::add(const QString& text) {
    const QString entry = text.trimmed();
    if (entry.isEmpty() || _entries.contains(entry, Qt::CaseInsensitive)) return;
    _entries.append(entry);
    _store();
}

void KeepListProvider::remove(int index) {
    // removeAt needs a valid index, so one outside the list is ignored and nothing is stored.
    if (index < 0 || index >= _entries.size()) return;
    _entries.removeAt(index);
    _store();
}

void KeepListProvider::_store() {
    std::vector<std::string> user;
    for (const QString& entry : _entries) user.push_back(entry.toStdString());
    // Saving and installing come before the signal, so a slot that asks for the current list finds
    // the edit already in force.
    _settings.setStringList(KeepList::kSettingsKey, user);
    KeepList::install(std::make_shared<const KeepList>(user, _policy));
    emit changed();
}

}  // namespace kelvane
