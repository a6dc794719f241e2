#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "data/policy/machine_policy.h"

namespace kelvane {

class SettingsStore;

// The keep-list the user edits in settings, beside what the machine policy
// adds. Every change is stored under "keep_list" and installed as the list
// every scanner and removal asks from then on (KeepList::current()).
class KeepListProvider : public QObject {
    Q_OBJECT

public:
    KeepListProvider(SettingsStore& settings, MachinePolicy policy, QObject* parent = nullptr);

    const QStringList& entries() const { return _entries; }
    const MachinePolicy& policy() const { return _policy; }

    // A blank text or one already listed (in any case) changes nothing.
    void add(const QString& text);
    void remove(int index);

signals:
    void changed();

private:
    void _store();

    SettingsStore& _settings;
    MachinePolicy _policy;
    QStringList _entries;
};

}  // namespace kelvane
