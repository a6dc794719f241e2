/*
 * Finds what programs left behind, lists it by kind and cleans the ticked items. A search builds
 * one index of installed programs, runs the scanners side by side against it, and posts each one's
 * list to the UI thread as soon as that scanner ends. A clean works on a copy of the ticked items
 * and then uses the report to take the removed ones off the lists. Rows and ticks are tied
 * together by item id, and both are changed on the UI thread. The status keeps a search and a
 * clean from overlapping.
 */
#include "presentation/providers/residue_provider.h"

#include <algorithm>
#include <thread>
#include <unordered_set>

#include "core/utils/logger.h"
#include "data/repositories/installed_programs_repository.h"
#include "data/services/residue_cleaner_service.h"
#include "presentation/providers/clean_outcome.h"
#include "presentation/providers/exception_text.h"
#include "presentation/providers/posted_progress.h"

namespace kelvane {

namespace {

const std::string kTag = "ResidueProvider";

// The numeric value of a kind is its index in _itemsByKind, so a new kind needs a place in that
// array, and also in the loops below that name the kinds one by one.
std::size_t slot(ResidueKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

const char* labelKey(ResidueSort sort) {
    switch (sort) {
        case ResidueSort::defaultOrder: return "residue.sortDefault";
        case ResidueSort::sizeDesc: return "residue.sortSizeDesc";
        case ResidueSort::sizeAsc: return "residue.sortSizeAsc";
    }
    return "";
}

const char* labelKey(ResidueConfidence confidence) {
    switch (confidence) {
        case ResidueConfidence::high: return "residue.high";
        case ResidueConfidence::medium: return "residue.medium";
        case ResidueConfidence::low: return "residue.low";
    }
    return "";
}

bool residueSortLess(ResidueSort sort, const ResidueItem& a, const ResidueItem& b) {
    switch (sort) {
        // No item comes before another, so all count as equal and a stable sort would leave the
        // order the scanner gave.
        case ResidueSort::defaultOrder: return false;
        case ResidueSort::sizeDesc: return a.size > b.size;
        case ResidueSort::sizeAsc: return a.size < b.size;
    }
    return false;
}

ResidueProvider::ResidueProvider(std::vector<std::shared_ptr<ResidueScanner>> scanners, IndexBuilder buildIndex,
                                 Cleaner clean, QObject* parent)
    : QObject(parent), _scanners(std::move(scanners)), _buildIndex(std::move(buildIndex)), _clean(std::move(clean)) {
    // An empty callable stands for the real one: the installed programs here, the cleaner service
    // below. Both are filled in once, so scan and cleanSelected call them without a check.
    if (!_buildIndex) _buildIndex = [] { return InstalledProgramsRepository().build(); };
    if (!_clean)
        _clean = [](const std::vector<ResidueItem>& items, const RemovalControl& control) {
            return ResidueCleanerService::clean(items, platform::regExeRunner(), control);
        };
}

ResidueProvider::~ResidueProvider() = default;

const std::vector<ResidueItem>& ResidueProvider::items(ResidueKind kind) const { return _itemsByKind[slot(kind)]; }

std::vector<ResidueItem> ResidueProvider::itemsSortedBy(ResidueKind kind) const {
    std::vector<ResidueItem> list = items(kind);
    if (_sort == ResidueSort::defaultOrder || list.size() < 2) return list;
    std::stable_sort(list.begin(), list.end(),
                     [this](const ResidueItem& a, const ResidueItem& b) { return residueSortLess(_sort, a, b); });
    return list;
}

std::int64_t ResidueProvider::totalCandidates() const {
    std::int64_t count = 0;
    for (const auto& list : _itemsByKind) count += static_cast<std::int64_t>(list.size());
    return count;
}

// Summed anew on each call, so no running total has to be kept in step when a list is replaced.
std::int64_t ResidueProvider::totalBytes() const {
    std::int64_t sum = 0;
    for (const auto& list : _itemsByKind)
        for (const ResidueItem& item : list) sum += item.size;
    return sum;
}

std::int64_t ResidueProvider::countByConfidence(ResidueConfidence confidence) const {
    std::int64_t count = 0;
    for (const auto& list : _itemsByKind)
        for (const ResidueItem& item : list) count += item.confidence == confidence ? 1 : 0;
    return count;
}

std::int64_t ResidueProvider::selectedCount() const { return tickedCount(_selection); }

std::int64_t ResidueProvider::selectedBytes() const {
    std::int64_t sum = 0;
    for (const auto& list : _itemsByKind)
        for (const ResidueItem& item : list)
            if (isSelected(item.id)) sum += item.size;
    return sum;
}

bool ResidueProvider::isSelected(const std::string& id) const { return isTicked(_selection, id); }

bool ResidueProvider::anyRegistryKeySelected() const {
    for (const ResidueItem& item : items(ResidueKind::registryKey))
        if (isSelected(item.id)) return true;
    return false;
}

// The lists are replaced through here so that itemsChanged always follows. Ticks are the caller's
// business.
void ResidueProvider::_setList(ResidueKind kind, std::vector<ResidueItem> items) {
    _itemsByKind[slot(kind)] = std::move(items);
    emit itemsChanged(kind);
}

void ResidueProvider::scan() {
    if (_status == ResidueStatus::scanning || _status == ResidueStatus::cleaning) return;
    _status = ResidueStatus::scanning;
    _error.reset();
    _gaps = {};
    _report.reset();
    _selection.clear();
    // The lists are emptied up front because scanners finish at different times; otherwise old
    // rows of one kind would stand beside new rows of another.
    for (ResidueKind kind : {ResidueKind::fileDir, ResidueKind::registryKey, ResidueKind::deadShortcut})
        _setList(kind, {});
    emit selectionChanged();
    emit changed();

    // The scanners and the index builder are copied into the job, so its thread does not read
    // those members.
    _job.start([this, scanners = _scanners, buildIndex = _buildIndex](std::stop_token stop,
                                                                      const BackgroundJob::Post& post) {
        std::optional<std::string> failure;
        try {
            // Has to be declared before runs. The scanner threads hold references to index, and
            // runs, destroyed first, joins them while index still exists. The same join puts the
            // closing post after the posts of all scanners.
            const InstalledProgramIndex index = buildIndex();
            // One thread per scanner: a slow registry walk must not hold back
            // the file-system tab, and each list shows when its scanner ends.
            std::vector<std::jthread> runs;
            for (const auto& scanner : scanners) {
                runs.emplace_back([this, scanner, &index, &post, stop] {
                    // Belongs to this one thread until it is moved into the post, so it needs no
                    // lock.
                    std::vector<ResidueItem> found;
                    std::optional<std::string> streamError;
                    // An exception that left the thread function would end the program. Here it
                    // costs only the rest of this scanner's list: what was found before it is
                    // still shown.
                    try {
                        scanner->scan(
                            index, [&found](const ResidueItem& item) { found.push_back(item); }, stop);
                    } catch (...) {
                        streamError = exceptionText(std::current_exception());
                    }
                    post([this, kind = scanner->kind(), found = std::move(found), streamError,
                          unreadable = scanner->unreadableFolders()]() mutable {
                        // The posts run one after another on the UI thread, so the sum needs no
                        // lock. Scanners with 3 and 2 unreadable folders give 5.
                        _gaps.unreadableFolders += unreadable;
                        if (streamError)
                            AppLogger::warn("ResidueKind." + toString(kind) + " scan errored: " + *streamError, kTag);
                        // Done before found is moved away and before itemsChanged goes out, so a
                        // slot that asks isSelected already sees the preset: high confidence
                        // ticked, medium and low not.
                        for (const ResidueItem& item : found)
                            _selection[item.id] = item.confidence == ResidueConfidence::high;
                        _setList(kind, std::move(found));
                        emit selectionChanged();
                        emit changed();
                    });
                });
            }
        } catch (...) {
            failure = exceptionText(std::current_exception());
        }
        post([this, failure] {
            if (_status == ResidueStatus::scanning) {
                // Set when the index could not be built or a thread could not be started. An error
                // inside a single scanner is only logged, and the search still ends as scanned.
                if (failure) {
                    AppLogger::error("residue scan failed", failure, kTag);
                    _status = ResidueStatus::error;
                    _error = failure;
                } else {
                    _status = ResidueStatus::scanned;
                }
            }
            emit changed();
            emit scanFinished();
        });
    });
}

void ResidueProvider::cleanSelected() {
    if (_status == ResidueStatus::scanning || _status == ResidueStatus::cleaning) return;
    std::vector<ResidueItem> ticked;
    for (const auto& list : _itemsByKind)
        for (const ResidueItem& item : list)
            if (isSelected(item.id)) ticked.push_back(item);
    if (ticked.empty()) return;

    _status = ResidueStatus::cleaning;
    // Stays empty until the clean reports its first figures.
    _cleanProgress.reset();
    emit changed();
    const auto showProgress = [this](const RemovalProgress& p) {
        if (_status != ResidueStatus::cleaning) return;
        _cleanProgress = p;
        emit changed();
    };
    _cleanJob.start([this, ticked = std::move(ticked), clean = _clean, showProgress](
                        std::stop_token stop, const BackgroundJob::Post& post) mutable {
        // The result comes back as a report or as a failure text, so the closure below is posted
        // in both cases and ends the cleaning state.
        auto outcome = runCatching([&] { return clean(ticked, {stop, postedProgress(post, showProgress)}); });
        post([this, ticked = std::move(ticked), report = std::move(outcome.value),
              failure = std::move(outcome.failure)] {
            if (!report) {
                AppLogger::error("residue clean failed", failure, kTag);
                _status = ResidueStatus::error;
                _error = failure;
            } else {
                _report = report;
                // A failure names the item's path.
                const std::unordered_set<std::string> removedPath = removedPaths(
                    ticked, *report, [](const ResidueItem& item) -> const std::string& { return item.path; });
                // Paths are turned back into ids, which is what rows and ticks go by. Only ids
                // from the ticked copy are taken, so an unticked row that shares its path with a
                // removed one stays listed.
                std::unordered_set<std::string> removed;
                for (const ResidueItem& item : ticked)
                    if (removedPath.contains(item.path)) removed.insert(item.id);
                // Has to hold the ids of all three kinds before the ticks are pruned; pruning
                // inside the loop would lose the ticks of kinds not yet visited.
                std::unordered_set<std::string> remaining;
                for (ResidueKind kind : {ResidueKind::fileDir, ResidueKind::registryKey, ResidueKind::deadShortcut}) {
                    std::vector<ResidueItem> kept;
                    for (const ResidueItem& item : items(kind)) {
                        if (removed.contains(item.id)) continue;
                        kept.push_back(item);
                        remaining.insert(item.id);
                    }
                    // A kind that lost nothing is not set again: 5 rows with 2 removed leave 3 and
                    // send itemsChanged, while 5 of 5 kept send nothing.
                    if (kept.size() != items(kind).size()) _setList(kind, std::move(kept));
                }
                // An item that failed is still in remaining, so it keeps its tick and the next
                // cleanSelected tries it again.
                std::erase_if(_selection, [&remaining](const auto& entry) { return !remaining.contains(entry.first); });
                _status = ResidueStatus::reported;
                emit selectionChanged();
            }
            _cleanProgress.reset();
            emit changed();
            emit cleanFinished();
        });
    });
}

void ResidueProvider::cancelClean() {
    // The status stays at cleaning until the job posts its result, so ticks and rows remain locked
    // until then.
    if (_status == ResidueStatus::cleaning) _cleanJob.requestStop();
}

void ResidueProvider::toggleItem(const std::string& id, std::optional<bool> value) {
    if (_status == ResidueStatus::cleaning) return;
    // A missing value unticks the item; it does not flip the present state.
    _selection[id] = value.value_or(false);
    emit selectionChanged();
    emit changed();
}

void ResidueProvider::toggleAll(ResidueKind kind, bool value) {
    if (_status == ResidueStatus::cleaning) return;
    for (const ResidueItem& item : items(kind)) _selection[item.id] = value;
    emit selectionChanged();
    emit changed();
}

void ResidueProvider::removeItem(const std::string& id) {
    if (_status == ResidueStatus::cleaning) return;
    _selection.erase(id);
    for (ResidueKind kind : {ResidueKind::fileDir, ResidueKind::registryKey, ResidueKind::deadShortcut}) {
        // Filters a copy and puts it back only if a row went, so itemsChanged is sent just for the
        // kind that held the id. The item itself is not deleted from the system.
        std::vector<ResidueItem> list = items(kind);
        if (std::erase_if(list, [&id](const ResidueItem& item) { return item.id == id; }) > 0)
            _setList(kind, std::move(list));
    }
    emit selectionChanged();
    emit changed();
}

void ResidueProvider::setSort(ResidueSort sort) {
    if (sort == _sort) return;
    // The stored lists are not reordered; itemsSortedBy applies the order when it is read, so
    // going back to defaultOrder restores the scanner's own order.
    _sort = sort;
    emit sortChanged();
    emit changed();
}

}  // namespace kelvane
