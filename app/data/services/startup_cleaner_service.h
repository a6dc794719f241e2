#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/services/removal_service.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/startup_item.h"

namespace kelvane {

// Stops startup items from running at log-on: a registry value is deleted
// from its Run/RunOnce key, a startup-folder shortcut goes to the Recycle Bin
// (restorable). Works with the rights the program has; machine-wide items
// fail without administrator rights and the report says so. Items are handled
// one after another; no failure stops the rest.
class StartupCleanerService {
public:
    // One failure per item not removed, named by StartupItem::failureKey(),
    // or by the id when the item has no such text or handling it threw.
    static CleanReport remove(const std::vector<StartupItem>& items);

private:
    // On failure appends its own CleanFailure.
    static bool _deleteShortcut(const StartupItem& item, const RemovalService& files,
                                std::vector<CleanFailure>& failures);
    // `removed` gets the value as it was, when it could be read.
    static bool _deleteRegistryValue(const StartupItem& item, std::optional<RemovedValue>& removed);
    static void _record(const HistoryRun& history, const StartupItem& item, RemovalOutcome outcome, std::string detail,
                        std::optional<RemovedValue> value);
};

}  // namespace kelvane
