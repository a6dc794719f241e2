/*
 * Joins the flat lists of removals and restores into runs for display. historyRuns first picks one
 * restore per item, then groups entries by run id while adding up totals, and finally sorts the
 * runs. Whether an item or run may be restored is worked out from that joined data on request.
 */
#include "domain/entities/history_run.h"

#include <algorithm>
#include <map>

namespace kelvane {

// The first match wins: an item whose removal failed reports notRemoved even if its method was
// permanent.
std::optional<RestoreOutcome> HistoryItem::refusal() const {
    if (entry.outcome != RemovalOutcome::removed) return RestoreOutcome::notRemoved;
    if (entry.method == HistoryMethod::permanent) return RestoreOutcome::permanent;
    if (restored()) return RestoreOutcome::alreadyRestored;
    return std::nullopt;
}

bool HistoryRunView::restorable() const {
    return std::any_of(items.begin(), items.end(), [](const HistoryItem& item) { return !item.refusal(); });
}

std::vector<HistoryRunView> historyRuns(const std::vector<HistoryEntry>& entries,
                                        const std::vector<RestoreRecord>& restores) {
    // The latest restore tried for each item, except that one which put it
    // back stays: later tries find it restored and change nothing.
    std::map<std::string, const RestoreRecord*> lastRestore;
    for (const RestoreRecord& r : restores) {
        const RestoreRecord*& last = lastRestore[r.item];
        // With tries failed, restored, alreadyRestored in that order, the second is kept, so
        // restored() stays true.
        if (!last || last->outcome != RestoreOutcome::restored) last = &r;
    }
    std::vector<HistoryRunView> runs;
    std::map<std::string, std::size_t> byId;
    for (const HistoryEntry& e : entries) {
        // Indexes are stored because push_back may move the runs; they hold only until the sort
        // below.
        auto [at, added] = byId.try_emplace(e.run, runs.size());
        if (added) runs.push_back({e.run, e.module, e.timeMs, {}, 0, 0, 0, 0});
        HistoryRunView& run = runs[at->second];
        HistoryItem item{e, std::nullopt};
        if (auto r = lastRestore.find(e.id()); r != lastRestore.end()) item.lastRestore = *r->second;
        if (e.outcome == RemovalOutcome::removed) {
            ++run.removed;
            run.bytes += e.size;
        } else {
            ++run.failed;
        }
        if (item.restored()) ++run.restored;
        run.items.push_back(std::move(item));
    }
    // Runs with equal times keep the order in which their first entries came.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const HistoryRunView& a, const HistoryRunView& b) { return a.timeMs > b.timeMs; });
    return runs;
}

}  // namespace kelvane
