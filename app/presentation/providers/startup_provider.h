#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "data/scanners/startup_item_scanner.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/startup_item.h"
#include "presentation/providers/background_job.h"

namespace kelvane {

// The startup manager's state: the items of the last scan, the user's ticks,
// and the report of the last removal. Scans and removals run off the UI
// thread; state changes and `changed` happen only on it.
class StartupProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(int registryCount READ registryCount NOTIFY changed)
    Q_PROPERTY(int folderCount READ folderCount NOTIFY changed)
    Q_PROPERTY(bool hasElevationRequiredSelection READ hasElevationRequiredSelection NOTIFY changed)

public:
    enum class Status { idle, scanning, scanned, removing, reported, error };
    Q_ENUM(Status)

    // Runs on a worker thread; may throw, which ends in the error status.
    using Scan = std::function<std::vector<StartupItem>(std::stop_token)>;
    using Remove = std::function<CleanReport(const std::vector<StartupItem>&)>;
    using SetEnabled = std::function<CleanReport(const std::vector<StartupItem>&, bool enabled)>;
    // What the last (or running) change of the ticked items did.
    enum class Action { disable, enable, remove };
    using Groups = std::vector<std::pair<StartupSource, std::vector<StartupItem>>>;

    explicit StartupProvider(QObject* parent = nullptr);
    StartupProvider(Scan scan, Remove remove, QObject* parent = nullptr);
    StartupProvider(Scan scan, Remove remove, SetEnabled setEnabled, QObject* parent = nullptr);

    Status status() const { return _status; }
    // A text key or an exception's own message; appText() words either.
    const std::optional<std::string>& error() const { return _error; }
    QString errorText() const { return _error ? QString::fromStdString(*_error) : QString(); }
    const std::vector<StartupItem>& items() const { return _items; }
    const std::optional<CleanReport>& report() const { return _report; }
    Action action() const { return _action; }
    bool isSelected(const std::string& id) const;
    bool isBusy() const { return _status == Status::scanning || _status == Status::removing; }

    int selectedCount() const;
    // Ticked items that are disabled now, and that run now.
    int selectedDisabledCount() const;
    int selectedEnabledCount() const;
    int registryCount() const;
    int folderCount() const;
    bool hasElevationRequiredSelection() const;
    // All seven sources in their fixed order, each with its items in scan
    // order; a source without items has an empty list.
    Groups groupBySource() const;

    Q_INVOKABLE void scan();
    // Disabling keeps the value or shortcut and records that Windows is not
    // to run it; enabling records the opposite. Only the ticked items that
    // are not in that state already are changed.
    Q_INVOKABLE void disableSelected();
    Q_INVOKABLE void enableSelected();
    // Deletes the value or moves the shortcut to the Recycle Bin.
    Q_INVOKABLE void removeSelected();
    // Neither does anything while a removal runs: the removal works on the
    // ticked items as they were when it began.
    void toggle(const std::string& id, bool value);
    void toggleSource(StartupSource source, bool value);

signals:
    void changed();

private:
    void _change(Action action, std::vector<StartupItem> items);
    void _finishRemoval(const std::vector<StartupItem>& removed, CleanReport report);
    void _finishStateChange(const std::vector<StartupItem>& changed, bool enabled, CleanReport report);
    void _fail(const char* what, const std::string& message, const std::string& stack);

    StartupItemScanner _scanner;
    Scan _scan;
    Remove _remove;
    SetEnabled _setEnabled;
    Action _action = Action::disable;
    Status _status = Status::idle;
    std::optional<std::string> _error;
    std::vector<StartupItem> _items;
    std::map<std::string, bool> _selection;
    std::optional<CleanReport> _report;
    // Last member: stopped and joined before the state it posts to goes.
    BackgroundJob _job{this};
};

}  // namespace kelvane
