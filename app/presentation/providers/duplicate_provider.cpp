#include "presentation/providers/duplicate_provider.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <unordered_set>

#include "data/paths/app_paths.h"
#include "core/i18n/app_localizations.h"
#include "core/utils/local_time.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/services/hash_cache.h"
#include "presentation/providers/clean_outcome.h"
#include "presentation/providers/exception_text.h"
#include "presentation/providers/posted_progress.h"
#include "presentation/providers/scan_failure.h"

namespace kelvane {

namespace {

const std::string kTag = "DupProvider";

QFileInfo freshInfo(const std::string& path) {
    QFileInfo info(QString::fromStdString(path));
    info.setCaching(false);
    return info;
}

// Whether some group would lose every copy if the paths `taken` tells of went.
template <class Taken>
bool takesEveryCopy(const std::vector<DuplicateGroup>& groups, Taken taken) {
    return std::any_of(groups.begin(), groups.end(), [&taken](const DuplicateGroup& group) {
        return !group.paths.empty() && std::all_of(group.paths.begin(), group.paths.end(), taken);
    });
}

// Takes off the list exactly the copies of `sent` that the clean took away;
// a group left with one copy is no group any more.
void dropRemoved(std::vector<DuplicateGroup>& groups, TickMap& ticks, const std::vector<RemovalItem>& sent,
                 const CleanReport& report) {
    const std::unordered_set<std::string> removed =
        removedPaths(sent, report, [](const RemovalItem& item) -> const std::string& { return item.scanned.path; });
    for (DuplicateGroup& group : groups) {
        DuplicateGroup kept{group.hash, group.size, {}, {}};
        for (std::size_t i = 0; i < group.paths.size(); ++i) {
            if (removed.contains(group.paths[i])) continue;
            kept.paths.push_back(group.paths[i]);
            if (i < group.identities.size()) kept.identities.push_back(group.identities[i]);
        }
        if (kept.identities.size() != kept.paths.size()) kept.identities.clear();
        group = std::move(kept);
    }
    std::erase_if(groups, [](const DuplicateGroup& group) { return group.paths.size() < 2; });
    std::unordered_set<std::string> listed;
    for (const DuplicateGroup& group : groups) listed.insert(group.paths.begin(), group.paths.end());
    std::erase_if(ticks, [&listed](const auto& entry) { return !listed.contains(entry.first); });
}

}  // namespace

DuplicateProvider::DuplicateProvider(QObject* parent)
    : DuplicateProvider(platform::realFileSystem(), platform::realFileHasher(), {}, parent) {
    _hashCachePath = joinPath(AppPaths::dataDir(), HashCache::kFileName);
}

DuplicateProvider::DuplicateProvider(platform::FileSystem& fs, platform::FileHasher& hasher, RecycleMove move,
                                     QObject* parent)
    : QObject(parent),
      _fs(fs),
      _hasher(hasher),
      _move(std::move(move)),
      _arrivals(this, [this](std::vector<DuplicateGroup>&& batch) { _append(std::move(batch)); }) {
    connect(this, &DuplicateProvider::selectionChanged, this, [this] { ++_ticksVersion; });
}

DuplicateProvider::~DuplicateProvider() {
    // Asked before the members wait for each job in turn, so a search winds
    // down (its last block, the cache saved) while a clean still finishes.
    _scanJob.requestStop();
    _ruleJob.requestStop();
}

std::int64_t DuplicateProvider::reclaimableBytes() const {
    std::int64_t sum = 0;
    for (const DuplicateGroup& group : _groups) sum += group.reclaimableBytes();
    return sum;
}

std::int64_t DuplicateProvider::totalDuplicateFiles() const {
    std::int64_t sum = 0;
    for (const DuplicateGroup& group : _groups) sum += group.count();
    return sum;
}

std::int64_t DuplicateProvider::selectedCount() const { return tickedCount(_selection); }

std::int64_t DuplicateProvider::selectedBytes() const {
    std::int64_t sum = 0;
    for (const DuplicateGroup& group : _groups)
        for (const std::string& path : group.paths)
            if (isSelected(path)) sum += group.size;
    return sum;
}

bool DuplicateProvider::hasUnsafeSelection() const {
    return takesEveryCopy(_groups, [this](const std::string& path) { return isSelected(path); });
}

bool DuplicateProvider::isSelected(const std::string& path) const { return isTicked(_selection, path); }

void DuplicateProvider::setMinBytes(std::int64_t bytes) {
    if (bytes == _minBytes) return;
    _minBytes = bytes;
    emit changed();
}

void DuplicateProvider::_tickAllButFirst(const DuplicateGroup& group) {
    for (std::size_t i = 0; i < group.paths.size(); ++i) _selection[group.paths[i]] = i != 0;
}

void DuplicateProvider::_append(std::vector<DuplicateGroup>&& batch) {
    const int first = static_cast<int>(_groups.size());
    for (DuplicateGroup& group : batch) {
        _tickAllButFirst(group);
        _groups.push_back(std::move(group));
    }
    emit groupsAppended(first, static_cast<int>(_groups.size()) - first);
    emit selectionChanged();
    emit changed();
}

void DuplicateProvider::scan(const std::vector<std::string>& roots) {
    if (_status == DuplicateStatus::scanning || _status == DuplicateStatus::cleaning) return;
    const std::uint64_t generation = ++_generation;
    _arrivals.clear();
    _groups.clear();
    _selection.clear();
    _report.reset();
    _error.reset();
    _gaps = {};
    _progress.reset();
    _status = DuplicateStatus::scanning;
    emit groupsReset();
    emit selectionChanged();
    emit changed();

    const std::int64_t minBytes = _minBytes;
    auto queue = std::make_shared<ArrivalQueue<DuplicateGroup>>();
    // Only the latest progress record is shown, so records that pile up are dropped.
    auto records = std::make_shared<ArrivalQueue<DuplicateScanProgress>>();
    const auto drain = [this, queue, records, generation] {
        if (generation != _generation) return;
        std::vector<DuplicateScanProgress> latest = records->take();
        if (!latest.empty()) _progress = latest.back();
        _arrivals.add(queue->take());
        if (!latest.empty()) emit changed();
    };
    _drain = drain;
    // A search stopped earlier may still be finishing its last block and
    // saving the cache: this one waits for it on its own thread, so the two
    // never share the cache file and the window waits for neither.
    _scanJob.restart([this, minBytes, cachePath = _hashCachePath, roots, generation, queue, drain, records](
                         std::stop_token stop, const BackgroundJob::Post& post) {
        std::optional<Message> failure;
        ScanGaps gaps;
        try {
            for (const std::string& root : roots)
                if (!failure) failure = unusableRoot(_fs, root);
            if (!failure) {
                // Loaded here, not on the UI thread: a full cache is megabytes.
                std::optional<HashCache> cache;
                if (cachePath && !stop.stop_requested()) cache.emplace(*cachePath, currentTimeMs());
                DuplicateFileScanner scanner(minBytes, kMaxFiles, _fs, _hasher, 0, cache ? &*cache : nullptr);
                const auto text = scanner.scan(
                    roots,
                    [&](const DuplicateScanProgress& record) {
                        if (records->push(record)) post(drain);
                    },
                    [&](const DuplicateGroup& group) {
                        if (queue->push(group)) post(drain);
                    },
                    stop);
                if (text) failure = scanFailure(*text);
                gaps = scanner.gaps();
            }
        } catch (...) {
            failure = scanFailure(exceptionText(std::current_exception()));
        }
        // A root that could not be listed was not searched: never "complete, nothing found".
        if (!failure && gaps.unreadableRoot && !stop.stop_requested())
            failure = Message{"scanGaps.unreadableRoot", {}};
        if (failure) AppLogger::error("dup scan failed", AppLocalizations("en").t(*failure), kTag);
        post([this, drain, generation, failure, gaps] {
            if (generation != _generation) return;
            drain();
            _arrivals.flush();
            if (_status != DuplicateStatus::scanning) return;
            _gaps = gaps;
            _error = failure;
            _status = failure ? DuplicateStatus::error : DuplicateStatus::scanned;
            emit changed();
            emit scanFinished();
        });
    });
}

void DuplicateProvider::cancelScan() {
    if (_status != DuplicateStatus::scanning) return;
    // The search ends on its own thread within one block of each file in
    // hand, then saves the cache there; the page settles now. Groups found
    // before the stop are kept, and whatever the stopped search still posts
    // belongs to an older generation and is dropped.
    _scanJob.requestStop();
    if (_drain) _drain();
    ++_generation;
    _arrivals.flush();
    _status = DuplicateStatus::scanned;
    emit changed();
    emit scanFinished();
}

void DuplicateProvider::toggle(const std::string& path, std::optional<bool> value) {
    if (_status == DuplicateStatus::cleaning) return;
    _selection[path] = value.value_or(false);
    emit selectionChanged();
    emit changed();
}

void DuplicateProvider::deselectAll() {
    if (_status == DuplicateStatus::cleaning) return;
    for (const DuplicateGroup& group : _groups)
        for (const std::string& path : group.paths) _selection[path] = false;
    emit selectionChanged();
    emit changed();
}

void DuplicateProvider::selectKeepFirstInEachGroup() {
    if (_status == DuplicateStatus::cleaning) return;
    _selection.clear();
    for (const DuplicateGroup& group : _groups) _tickAllButFirst(group);
    emit selectionChanged();
    emit changed();
}

void DuplicateProvider::selectKeepOldestInEachGroup() {
    if (_status == DuplicateStatus::cleaning) return;
    // The answer is worked out for these groups and these ticks; any change
    // to the ticks before it is back (the user's own, another rule, a new
    // search, a clean: each announces itself by selectionChanged) makes it
    // stale, and it is dropped rather than undo what came after.
    const std::uint64_t asked = _ticksVersion;
    _ruleJob.restart([this, groups = _groups, asked](std::stop_token stop, const BackgroundJob::Post& post) {
        // The keeper of each group, as an index into its paths.
        std::vector<std::size_t> keepers;
        keepers.reserve(groups.size());
        for (const DuplicateGroup& group : groups) {
            if (stop.stop_requested()) return;
            std::size_t keeper = 0;
            qint64 oldest = 0;
            for (std::size_t i = 0; i < group.paths.size(); ++i) {
                const QFileInfo info = freshInfo(group.paths[i]);
                // A file that cannot be read counts as just modified, so a
                // copy deleted since the search never becomes the one kept.
                const qint64 modified =
                    info.exists() ? info.lastModified().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
                if (i == 0 || modified < oldest) {
                    oldest = modified;
                    keeper = i;
                }
            }
            keepers.push_back(keeper);
        }
        post([this, groups, keepers, asked] {
            // A clean submitted meanwhile froze the ticks it took.
            if (asked != _ticksVersion || _status == DuplicateStatus::cleaning) {
                AppLogger::debug("keep-oldest answer dropped: the ticks changed while it was worked out", kTag);
                return;
            }
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const std::string& keep = groups[g].paths.empty() ? std::string() : groups[g].paths[keepers[g]];
                for (const std::string& path : groups[g].paths) _selection[path] = path != keep;
            }
            emit selectionChanged();
            emit changed();
            emit keepOldestFinished();
        });
    });
}

void DuplicateProvider::cancelClean() {
    if (_status == DuplicateStatus::cleaning) _cleanJob.requestStop();
}

void DuplicateProvider::cleanSelected() {
    if (_status == DuplicateStatus::scanning || _status == DuplicateStatus::cleaning) return;
    // Each ticked copy goes with its whole group as scanned, so the service
    // can make sure a copy that stays still holds the same bytes.
    std::vector<RemovalItem> ticked;
    std::unordered_set<std::string> sent;
    for (const DuplicateGroup& group : _groups) {
        std::vector<ScannedPath> copies;
        for (std::size_t i = 0; i < group.paths.size(); ++i)
            copies.push_back({group.paths[i], i < group.identities.size() ? group.identities[i] : FileIdentity{}});
        for (const ScannedPath& copy : copies)
            if (isSelected(copy.path) && sent.insert(copy.path).second) ticked.push_back({copy, group.size, copies});
    }
    if (ticked.empty()) return;
    // Judged on what would be sent, as it is sent: nothing of a submission
    // that leaves some group without a copy goes anywhere.
    if (takesEveryCopy(_groups, [&sent](const std::string& path) { return sent.contains(path); })) {
        _error = Message{kUnsafeSelectionText};
        _status = DuplicateStatus::error;
        emit changed();
        return;
    }

    _status = DuplicateStatus::cleaning;
    _cleanProgress = RemovalProgress{};
    emit changed();
    const auto showProgress = [this](const RemovalProgress& p) {
        if (_status != DuplicateStatus::cleaning) return;
        _cleanProgress = p;
        emit changed();
    };
    _cleanJob.start([this, ticked = std::move(ticked), showProgress](std::stop_token stop,
                                                                     const BackgroundJob::Post& post) mutable {
        auto outcome = runCatching([&] {
            return RemovalService(RemovalModule::duplicates, RemovalMethod::recycleBin, _fs, _move)
                .remove(ticked, {stop, postedProgress(post, showProgress)});
        });
        post([this, ticked = std::move(ticked), report = std::move(outcome.value),
              failure = std::move(outcome.failure)] {
            if (!report) {
                AppLogger::error("dup clean failed", failure, kTag);
                _status = DuplicateStatus::error;
                _error = Message{failure};
            } else {
                _report = report;
                dropRemoved(_groups, _selection, ticked, *report);
                _status = DuplicateStatus::reported;
                emit groupsReset();
                emit selectionChanged();
            }
            _cleanProgress.reset();
            emit changed();
            emit cleanFinished();
        });
    });
}

}  // namespace kelvane
