/*
 * Lists the programs that start with the system and disables, enables or removes the ticked ones.
 * Scans and changes run on one background job, and their results are posted back to the UI thread,
 * where _items, _selection and _status are updated. The three actions differ only in which items
 * they pick; all go through _change, which ends in _finishStateChange, _finishRemoval or _fail.
 * Ticks are kept by id, apart from the items.
 */
#include "presentation/providers/startup_provider.h"

#include <algorithm>
#include <exception>
#include <set>

#include "core/utils/logger.h"
#include "platform/shell/com_apartment.h"
#include "data/services/startup_approval_service.h"
#include "data/services/startup_cleaner_service.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "StartupProvider";

// Runs `body`; an exception becomes its text, so a failure on the worker
// thread reaches the UI thread as a value.
template <typename Body>
std::optional<std::string> runCatching(Body&& body) {
    try {
        body();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("page.unknownError");  // a text key: the page words it
    }
}

}  // namespace

// An empty scan is passed on first and the real one is set in the body, because it works on
// _scanner, a member of this object.
StartupProvider::StartupProvider(QObject* parent) : StartupProvider(Scan{}, StartupCleanerService::remove, parent) {
    _scan = [this](std::stop_token stop) {
        std::vector<StartupItem> found;
        _scanner.scan([&](const StartupItem& item) { found.push_back(item); }, stop);
        return found;
    };
}

// Adds the approval service as the way to switch items on and off; the default constructor passes
// through here too.
StartupProvider::StartupProvider(Scan scan, Remove remove, QObject* parent)
    : StartupProvider(
          std::move(scan), std::move(remove),
          [](const std::vector<StartupItem>& items, bool enabled) {
              return StartupApprovalService::setEnabled(items, enabled);
          },
          parent) {}

StartupProvider::StartupProvider(Scan scan, Remove remove, SetEnabled setEnabled, QObject* parent)
    : QObject(parent), _scan(std::move(scan)), _remove(std::move(remove)), _setEnabled(std::move(setEnabled)) {}

// An id without an entry counts as unticked, and the lookup adds none.
bool StartupProvider::isSelected(const std::string& id) const {
    auto it = _selection.find(id);
    return it != _selection.end() && it->second;
}

// Unticking stores false instead of erasing the entry, so the size of the map is not the answer:
// with a true and b false the count is 1.
int StartupProvider::selectedCount() const {
    return static_cast<int>(
        std::count_if(_selection.begin(), _selection.end(), [](const auto& e) { return e.second; }));
}

// Walks the items, not the ticks, because only the item knows whether it is enabled. Together with
// selectedEnabledCount this gives the number of items removeSelected would take.
int StartupProvider::selectedDisabledCount() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(),
                                          [this](const StartupItem& i) { return !i.enabled && isSelected(i.id); }));
}

int StartupProvider::selectedEnabledCount() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(),
                                          [this](const StartupItem& i) { return i.enabled && isSelected(i.id); }));
}

// Whatever is not in a startup folder counts as registry, so this and folderCount add up to the
// whole list.
int StartupProvider::registryCount() const {
    return static_cast<int>(
        std::count_if(_items.begin(), _items.end(), [](const StartupItem& i) { return !isStartupFolder(i.source); }));
}

int StartupProvider::folderCount() const {
    return static_cast<int>(
        std::count_if(_items.begin(), _items.end(), [](const StartupItem& i) { return isStartupFolder(i.source); }));
}

bool StartupProvider::hasElevationRequiredSelection() const {
    return std::any_of(_items.begin(), _items.end(),
                       [this](const StartupItem& i) { return isMachineWide(i.source) && isSelected(i.id); });
}

// Each source in kAllStartupSources gets a group, in that order, even when it has no items. The
// groups hold copies, so changing them does not touch _items.
StartupProvider::Groups StartupProvider::groupBySource() const {
    Groups groups;
    for (StartupSource source : kAllStartupSources) {
        std::vector<StartupItem> members;
        for (const auto& item : _items) {
            if (item.source == source) members.push_back(item);
        }
        groups.emplace_back(source, std::move(members));
    }
    return groups;
}

// Refused during any change, since the removing status also covers disable and enable. The ticks
// then hold still until the result has been applied to them.
void StartupProvider::toggle(const std::string& id, bool value) {
    if (_status == Status::removing) return;
    _selection[id] = value;
    emit changed();
}

void StartupProvider::toggleSource(StartupSource source, bool value) {
    if (_status == Status::removing) return;
    for (const auto& item : _items) {
        if (item.source == source) _selection[item.id] = value;
    }
    emit changed();
}

// The old list, ticks and report go before the job starts, so a failed scan leaves an empty list
// with an error.
void StartupProvider::scan() {
    if (isBusy()) return;
    _status = Status::scanning;
    _items.clear();
    _selection.clear();
    _report.reset();
    _error.reset();
    emit changed();

    _job.start([this, scanFn = _scan](std::stop_token stop, const BackgroundJob::Post& post) {
        auto found = std::make_shared<std::vector<StartupItem>>();
        auto failure = runCatching([&] { *found = scanFn(stop); });
        // A stopped scan posts nothing, so its partial list never reaches _items.
        if (stop.stop_requested()) return;
        post([this, found, failure] {
            if (failure) {
                _fail("startup scan failed", *failure, "StartupProvider::scan");
            } else {
                _items = std::move(*found);
                _status = Status::scanned;
            }
            emit changed();
        });
    });
}

// Takes only ticked items that are still enabled. With three ticked and one of them already off,
// two are sent and the third keeps its tick.
void StartupProvider::disableSelected() {
    std::vector<StartupItem> selected;
    for (const auto& item : _items) {
        if (item.enabled && isSelected(item.id)) selected.push_back(item);
    }
    _change(Action::disable, std::move(selected));
}

void StartupProvider::enableSelected() {
    std::vector<StartupItem> selected;
    for (const auto& item : _items) {
        if (!item.enabled && isSelected(item.id)) selected.push_back(item);
    }
    _change(Action::enable, std::move(selected));
}

// Unlike the other two actions, this takes ticked items whether enabled or not.
void StartupProvider::removeSelected() {
    std::vector<StartupItem> selected;
    for (const auto& item : _items) {
        if (isSelected(item.id)) selected.push_back(item);
    }
    _change(Action::remove, std::move(selected));
}

// An empty selection returns before any state changes, so an earlier report stays. The worker gets
// its own copies of the items and functions and does not read the members. _action tells which of
// the three actions the removing status stands for.
void StartupProvider::_change(Action action, std::vector<StartupItem> selected) {
    if (_status == Status::removing || selected.empty()) return;
    _status = Status::removing;
    _action = action;
    emit changed();

    _job.start([this, action, removeFn = _remove, setEnabledFn = _setEnabled, selected](
                   std::stop_token, const BackgroundJob::Post& post) {
        auto report = std::make_shared<CleanReport>();
        // The shell's Recycle Bin move wants COM on the thread that calls it.
        auto failure = runCatching([&] {
            if (action == Action::remove) {
                // Must live until removeFn has returned, so it is declared in the same block,
                // ahead of the call.
                platform::ComApartment apartment;
                *report = removeFn(selected);
            } else {
                *report = setEnabledFn(selected, action == Action::enable);
            }
        });
        // Finished even when asked to stop: what was changed is changed, and
        // the page must show it so.
        post([this, action, selected, report, failure] {
            const char* what = action == Action::remove ? "startup remove failed" : "startup state change failed";
            if (failure) {
                _fail(what, *failure, "StartupProvider::_change");
            } else {
                // Applying the result is guarded as well: an exception here becomes the error
                // state instead of leaving the posted closure.
                auto finish = runCatching([&] {
                    if (action == Action::remove) {
                        _finishRemoval(selected, std::move(*report));
                    } else {
                        _finishStateChange(selected, action == Action::enable, std::move(*report));
                    }
                });
                if (finish) _fail(what, *finish, "StartupProvider::_change");
            }
            // The one signal for all outcomes; the finish methods and _fail do not emit it
            // themselves.
            emit changed();
        });
    });
}

// Here `changed` is the item list and hides the signal of that name. A failure's path may match an
// item's failureKey or its id, so both are checked. If a and b were sent and the report names b, a
// takes the new state and loses its tick, while b keeps both as they were.
void StartupProvider::_finishStateChange(const std::vector<StartupItem>& changed, bool enabled, CleanReport report) {
    std::set<std::string> failed;
    for (const auto& failure : report.failures) failed.insert(failure.path);
    std::set<std::string> done;
    for (const auto& item : changed) {
        if (!failed.count(item.failureKey()) && !failed.count(item.id)) done.insert(item.id);
    }
    for (auto& item : _items) {
        if (!done.count(item.id)) continue;
        item.enabled = enabled;
        // Handled, so no longer ticked; a failed item keeps its tick for a retry.
        _selection.erase(item.id);
    }
    _report = std::move(report);
    _status = Status::reported;
}

void StartupProvider::_finishRemoval(const std::vector<StartupItem>& removed, CleanReport report) {
    std::set<std::string> failed;
    for (const auto& failure : report.failures) failed.insert(failure.path);
    std::set<std::string> gone;
    for (const auto& item : removed) {
        if (!failed.count(item.failureKey()) && !failed.count(item.id)) gone.insert(item.id);
    }
    std::vector<StartupItem> kept;
    // Moving empties the kept entries of _items, which is replaced as a whole below; nothing may
    // read it in between.
    for (auto& item : _items) {
        if (!gone.count(item.id)) kept.push_back(std::move(item));
    }
    // Rebuilt from the kept items alone, so no tick outlives its item, and an item that failed
    // stays ticked.
    std::map<std::string, bool> selection;
    for (const auto& item : kept) {
        auto it = _selection.find(item.id);
        if (it != _selection.end()) selection.insert(*it);
    }
    _items = std::move(kept);
    _selection = std::move(selection);
    _report = std::move(report);
    _status = Status::reported;
}

// Leaves the list and the ticks alone, so after a failed change the user still sees the same
// selection. The caller must emit changed. The message can be plain exception text or the text key
// from runCatching.
void StartupProvider::_fail(const char* what, const std::string& message, const std::string& stack) {
    AppLogger::error(what, message, kTag, stack);
    _status = Status::error;
    _error = message;
}

}  // namespace kelvane
