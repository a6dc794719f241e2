/*
 * Carries out a list of removals one item at a time, permanently or into the Recycle Bin, then
 * reports and records what became of them. A path is judged by the guard, the program's own data
 * and the keep list, then held against the identity from the scan and, for duplicates, against a
 * copy that stays. The lambdas in remove() share the normal form, the last veto and the set of
 * paths still to go, so items must be handled in sequence. After a stop request the remaining
 * items are counted as untried.
 */
#include "data/services/removal_service.h"

#include <set>

#include "core/utils/logger.h"
#include "data/policy/safety_guard.h"
#include "platform/recycle_bin/recycle_bin_move.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "Removal";

struct Verdict {
    RemovalOutcome outcome;
    std::string detail;
    bool folder = false;  // what was met at the path, as far as it was looked at
};

RemovalOutcome outcomeOf(platform::RemoveStatus status) {
    switch (status) {
        case platform::RemoveStatus::removed: return RemovalOutcome::removed;
        case platform::RemoveStatus::missing: return RemovalOutcome::gone;
        case platform::RemoveStatus::replaced: return RemovalOutcome::replaced;
        case platform::RemoveStatus::refused: return RemovalOutcome::protectedPath;
        case platform::RemoveStatus::inUse: return RemovalOutcome::inUse;
        case platform::RemoveStatus::failed: break;
    }
    // Statuses without a more exact outcome end here; the error text travels beside it in the
    // verdict.
    return RemovalOutcome::osError;
}

}  // namespace

std::string_view removalModuleId(RemovalModule module) {
    switch (module) {
        case RemovalModule::junk: return "junk";
        case RemovalModule::residue: return "residue";
        case RemovalModule::largeFiles: return "large";
        case RemovalModule::duplicates: return "dups";
        case RemovalModule::startup: return "startup";
    }
    return "junk";
}

// The guard, the keep list and the history are set up once here, so several calls of remove() on
// one object are recorded under the same run.
RemovalService::RemovalService(RemovalModule module, RemovalMethod method, platform::FileSystem& fs,
                               RecycleMove recycle)
    : _module(module),
      _method(method),
      _guard(SafetyGuard::current()),
      _fs(fs),
      _own(fs),
      _keep(KeepList::current()),
      _recycle(std::move(recycle)),
      _history(std::string(removalModuleId(module))) {
    // An empty `recycle` selects the shell's own move. The tag is captured by value because the
    // lambda outlives this constructor.
    if (!_recycle) {
        const std::string tag = std::string(kTag) + "/" + std::string(removalModuleId(module));
        _recycle = [tag](const std::string& path) { return platform::shellMoveToRecycleBin(path, tag, true); };
    }
}

CleanReport RemovalService::remove(const std::vector<RemovalItem>& items, const RemovalControl& control) const {
    const std::stop_token& stop = control.stop;
    const auto& progress = control.progress;
    const SafetyGuard& guard = _guard;
    const std::string module(removalModuleId(_module));
    const auto log = [&module](const std::string& text) { AppLogger::warn("[" + module + "] " + text, kTag); };
    // Both questions of a path from one normal form: the guard's, and
    // whether it holds this program's own data.
    std::string normal;
    // The order matters: guard.allows fills `normal`, which the two later questions read, and the
    // first refusal decides the outcome reported. Nullopt means that nothing objects.
    const auto judge = [&](const std::string& path) -> std::optional<RemovalOutcome> {
        if (!guard.allows(path, &normal)) return RemovalOutcome::protectedPath;
        if (_own.holdsNormalForm(normal)) return RemovalOutcome::ownData;
        if (auto hold = _keep->holdsNormalForm(normal)) return hold->outcome();
        return std::nullopt;
    };
    std::optional<RemovalOutcome> vetoed;  // why the last vet said no
    // Assigns and tests at once. The callback can only answer yes or no, so the reason is kept in
    // `vetoed` for removePermanently to pick up.
    const auto vet = [&](const std::string& finalPath) { return !(vetoed = judge(finalPath)); };
    const auto removePermanently = [&](const RemovalItem& item) -> Verdict {
        // Cleared first, or the veto of an earlier item could be taken for this one's.
        vetoed.reset();
        platform::RemoveResult result = _fs.removeFile(item.scanned.path, item.scanned.identity, vet);
        // A refusal with no veto behind it came from the file system layer, and outcomeOf reports
        // it as a protected path.
        if (result.status == platform::RemoveStatus::refused && vetoed) return {*vetoed, {}};
        return {outcomeOf(result.status), result.error};
    };

    // A copy still to be handled may yet go, and a removed one is gone, so
    // neither counts as the one that stays; one handled and left in place does.
    std::set<std::string> leaving;
    for (const RemovalItem& item : items) leaving.insert(item.scanned.path);

    // The copy that stays must hold these very bytes now, whatever a cache
    // or a plan said of them: the digest may be of an older version.
    const auto keeperMatches = [&](const RemovalItem& item) -> Verdict {
        bool sawDifferent = false;
        for (const ScannedPath& copy : item.group) {
            // Of copies A, B and C with A and B listed for removal, only C can vouch for A. If A
            // then could not be removed, it leaves the set and may vouch for B.
            if (copy.path == item.scanned.path || leaving.contains(copy.path)) continue;
            auto compared =
                _fs.compareContents(item.scanned.path, item.scanned.identity, copy.path, copy.identity, stop);
            switch (compared.match) {
                // `removed` means here only that a matching copy stays and the removal may go
                // ahead; removeOne returns anything else as the item's verdict.
                case platform::ContentMatch::same: return {RemovalOutcome::removed, {}};
                case platform::ContentMatch::different: sawDifferent = true; break;
                case platform::ContentMatch::stopped: return {RemovalOutcome::stopped, {}};
                // Another name for this very file keeps nothing.
                case platform::ContentMatch::sameObject: log("the same file as " + copy.path); break;
                case platform::ContentMatch::failed:
                    // What went wrong with the item itself is its own outcome,
                    // whatever the copies say.
                    if (compared.firstFailed)
                        return {compared.replaced ? RemovalOutcome::replaced : RemovalOutcome::osError,
                                compared.replaced ? std::string() : compared.error};
                    log("cannot compare with " + copy.path + ": " + compared.error);
            }
        }
        // A copy that could be read but differs means the contents no longer agree. If no copy
        // could vouch or differ, the item is treated as the last one and stays.
        if (sawDifferent) return {RemovalOutcome::changed, {}};
        return {RemovalOutcome::lastCopy, {}};
    };

    const auto removeOne = [&](const RemovalItem& item) -> Verdict {
        const std::string& path = item.scanned.path;
        if (auto refused = judge(path)) return {*refused, {}};
        // One handle does every check and the delete: a file costs no more.
        if (_method == RemovalMethod::permanent && _module != RemovalModule::duplicates) return removePermanently(item);
        platform::EntryInfo now = _fs.inspect(path);
        // Tested before `exists`, so that a query that failed is not reported as a file that is
        // gone.
        if (now.error) return {RemovalOutcome::osError, *now.error};
        if (!now.exists) return {RemovalOutcome::gone, {}};
        // An item scanned without an identity cannot be compared and passes this test.
        if (item.scanned.identity.known() && now.identity != item.scanned.identity)
            return {RemovalOutcome::replaced, {}};
        // The path as written was judged above, but a link or junction along it can lead
        // elsewhere, so the place it resolves to is judged too.
        if (auto refused = judge(now.finalPath)) return {*refused, {}};
        if (_module == RemovalModule::duplicates) {
            Verdict kept = keeperMatches(item);
            if (kept.outcome != RemovalOutcome::removed) return kept;
        }
        const bool folder = now.type == platform::EntryType::directory;
        if (_method == RemovalMethod::permanent) {
            // The identity and the vet go along again, since comparing large copies takes time in
            // which the path may come to hold something else.
            Verdict verdict = removePermanently(item);
            verdict.folder = folder;
            return verdict;
        }
        if (_recycle(path)) return {RemovalOutcome::removed, {}, folder};
        // When the move reports failure, a second look decides: if nothing stands at the path any
        // more, the item is gone rather than impossible to recycle.
        return {_fs.inspect(path).exists ? RemovalOutcome::couldNotRecycle : RemovalOutcome::gone, {}, folder};
    };

    CleanReport report;
    RemovalProgress done{0, items.size(), 0, 0};
    for (const RemovalItem& item : items) done.bytesTotal += item.size;
    for (const RemovalItem& item : items) {
        // The loop runs on after a stop, so the remaining items keep this verdict, are counted as
        // untried and still advance the progress.
        Verdict verdict{RemovalOutcome::stopped, {}};
        if (!stop.stop_requested()) {
            // An exception becomes the outcome of this one item, and the rest of the list is still
            // handled.
            try {
                verdict = removeOne(item);
            } catch (const std::exception& e) {
                verdict = {RemovalOutcome::unexpected, e.what()};
            }
        }
        if (verdict.outcome != RemovalOutcome::removed) leaving.erase(item.scanned.path);
        switch (verdict.outcome) {
            case RemovalOutcome::removed:
                report.bytesFreed += item.size;
                // Recycled bytes are a part of the freed bytes, not an addition: one recycled item
                // of 500 bytes adds 500 to both.
                if (_method == RemovalMethod::recycleBin) report.bytesRecycled += item.size;
                ++report.itemsDeleted;
                break;
            case RemovalOutcome::stopped:
                report.partial = true;
                ++report.itemsUntried;
                break;
            default:
                // Junk is temporary by nature: a file that vanished on its own
                // left nothing to report.
                if (verdict.outcome == RemovalOutcome::gone && _module == RemovalModule::junk) break;
                log(std::string(removalOutcomeId(verdict.outcome)) + ": " + item.scanned.path +
                    (verdict.detail.empty() ? "" : " (" + verdict.detail + ")"));
                report.failures.push_back({item.scanned.path, verdict.outcome, verdict.detail});
        }
        // Items never tried, and junk that vanished on its own, leave no trace in the history;
        // failures are recorded like successes.
        if (verdict.outcome != RemovalOutcome::stopped &&
            !(verdict.outcome == RemovalOutcome::gone && _module == RemovalModule::junk)) {
            HistoryEntry entry;
            entry.kind = verdict.folder ? HistoryKind::folder : HistoryKind::file;
            entry.path = item.scanned.path;
            entry.size = item.size;
            entry.identity = item.scanned.identity;
            entry.method = _method == RemovalMethod::recycleBin ? HistoryMethod::recycleBin : HistoryMethod::permanent;
            entry.outcome = verdict.outcome;
            entry.detail = verdict.detail;
            _history.record(std::move(entry));
        }
        // Advances whatever the outcome was, so the last call reports the full totals even when
        // items failed.
        ++done.done;
        done.bytesDone += item.size;
        if (progress) progress(done);
    }
    return report;
}

}  // namespace kelvane
