/*
 * Keeps the state behind a page that looks for large files and recycles the ticked ones, and tells
 * listeners of each change by signal. Two background jobs do the slow work and hand their results
 * back as posted closures, so the list, the ticks and the status change on the UI thread. A search
 * streams items through a shared queue and _arrivals into _append, and a generation number tells a
 * live search's closures from an ended one's. A clean works from a copy of the ticked items, and
 * its report decides which rows leave. The status is the gate: scan and cleanSelected both refuse
 * while it reads scanning or cleaning.
 */
#include "presentation/providers/large_file_provider.h"

#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

#include "core/i18n/app_localizations.h"
#include "core/utils/file_size_formatter.h"
#include "core/utils/logger.h"
#include "data/scanners/large_file_scanner.h"
#include "presentation/providers/clean_outcome.h"
#include "presentation/providers/exception_text.h"
#include "presentation/providers/posted_progress.h"
#include "presentation/providers/scan_failure.h"

namespace kelvane {

namespace {

const std::string kTag = "LargeFileProvider";

// Takes off the list exactly the files of `sent` that the clean took away,
// and their ticks; returns the size of what is left.
std::int64_t dropRemoved(std::vector<LargeFileItem>& items, TickMap& ticks, const std::vector<LargeFileItem>& sent,
                         const CleanReport& report) {
    // Matching goes by path, so the sent copies need not sit at the same positions as the listed
    // items. If files of 300, 200 and 100 bytes were sent and the 200 one failed, it stays listed,
    // and the result is 200 when nothing else was there.
    const std::unordered_set<std::string> removed =
        removedPaths(sent, report, [](const LargeFileItem& item) -> const std::string& { return item.path; });
    std::erase_if(items, [&removed](const LargeFileItem& item) { return removed.contains(item.path); });
    // Ticks are held against the paths that survive, not against the removed ones, so a tick whose
    // path was never listed goes too.
    std::unordered_set<std::string> listed;
    std::int64_t total = 0;
    for (const LargeFileItem& item : items) {
        listed.insert(item.path);
        total += item.size;
    }
    std::erase_if(ticks, [&listed](const auto& entry) { return !listed.contains(entry.first); });
    return total;
}

}  // namespace

const char* labelKey(LargeFileSort sort) {
    switch (sort) {
        case LargeFileSort::sizeDesc: return "largeFiles.sortSizeDesc";
        case LargeFileSort::sizeAsc: return "largeFiles.sortSizeAsc";
        case LargeFileSort::mtimeDesc: return "largeFiles.sortModifiedDesc";
        case LargeFileSort::mtimeAsc: return "largeFiles.sortModifiedAsc";
    }
    // Only a value outside the four enumerators gets here.
    return "";
}

// A strict order, as the standard sorts require: of two items with equal keys neither is less,
// which lets a stable sort keep them in arrival order. Using >= or <= here would break that
// requirement.
bool largeFileSortLess(LargeFileSort sort, const LargeFileItem& a, const LargeFileItem& b) {
    switch (sort) {
        case LargeFileSort::sizeDesc: return a.size > b.size;
        case LargeFileSort::sizeAsc: return a.size < b.size;
        case LargeFileSort::mtimeDesc: return a.modified > b.modified;
        case LargeFileSort::mtimeAsc: return a.modified < b.modified;
    }
    return false;
}

CleanReport recycleLargeFiles(const std::vector<LargeFileItem>& items, platform::FileSystem& fs,
                              const RecycleMove& recycle, const RemovalControl& control) {
    std::vector<RemovalItem> files;
    files.reserve(items.size());
    // The identity stored with the item goes along with its path, and the order of the items is
    // kept.
    for (const LargeFileItem& item : items) files.push_back({{item.path, item.identity}, item.size, {}});
    return RemovalService(RemovalModule::largeFiles, RemovalMethod::recycleBin, fs, recycle).remove(files, control);
}

LargeFileProvider::LargeFileProvider(QObject* parent) : LargeFileProvider(platform::realFileSystem(), {}, parent) {}

// The file system is held by reference, so it has to outlive this object and the jobs that use it.
LargeFileProvider::LargeFileProvider(platform::FileSystem& fs, RecycleMove move, QObject* parent)
    : QObject(parent),
      _fs(fs),
      _move(std::move(move)),
      _arrivals(this, [this](std::vector<LargeFileItem>&& batch) { _append(std::move(batch)); }) {}

LargeFileProvider::~LargeFileProvider() {
    // Asked before the members wait for each job in turn, so the walk ends
    // while a clean still finishes.
    _scanJob.requestStop();
}

// Each call copies and sorts the whole list, so a caller should keep the result instead of asking
// once per row.
std::vector<LargeFileItem> LargeFileProvider::items() const {
    std::vector<LargeFileItem> sorted = _items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const LargeFileItem& a, const LargeFileItem& b) { return largeFileSortLess(_sort, a, b); });
    return sorted;
}

std::int64_t LargeFileProvider::selectedCount() const { return tickedCount(_selection); }

std::int64_t LargeFileProvider::selectedBytes() const {
    std::int64_t sum = 0;
    for (const LargeFileItem& item : _items)
        if (isSelected(item.path)) sum += item.size;
    return sum;
}

bool LargeFileProvider::isSelected(const std::string& path) const { return isTicked(_selection, path); }

// Affects a later search only: a running scanner got its own copy of the limit, and files already
// listed are not filtered again.
void LargeFileProvider::setMinBytes(std::int64_t bytes) {
    if (bytes == _minBytes) return;
    _minBytes = bytes;
    emit changed();
}

void LargeFileProvider::setExtensionsFromText(const std::string& text) {
    static const QRegularExpression separators(QStringLiteral("[,\\s;]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // The text "MP4, .mkv;mp4" splits into three pieces and becomes ".mp4" and ".mkv": lower case,
    // with a leading dot, each kept once in order of first appearance. Text without any piece
    // gives an empty list.
    std::vector<std::string> parsed;
    for (const QString& piece : QString::fromStdString(text).split(separators, Qt::SkipEmptyParts)) {
        QString ext = piece.trimmed().toLower();
        if (ext.isEmpty()) continue;
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        std::string value = ext.toStdString();
        if (std::find(parsed.begin(), parsed.end(), value) == parsed.end()) parsed.push_back(std::move(value));
    }
    // Order does not count as a change. Since parsed holds no duplicates, equal sizes plus each
    // entry found in current mean the same set, so ".mkv .mp4" typed over ".mp4 .mkv" emits
    // nothing and leaves the stored order.
    const std::set<std::string> current(_extensions.begin(), _extensions.end());
    if (parsed.size() == current.size() &&
        std::all_of(parsed.begin(), parsed.end(), [&current](const std::string& e) { return current.contains(e); }))
        return;
    _extensions = std::move(parsed);
    emit changed();
}

void LargeFileProvider::setSort(LargeFileSort sort) {
    if (sort == _sort) return;
    _sort = sort;
    emit sortChanged();
    emit changed();
}

void LargeFileProvider::toggle(const std::string& path, std::optional<bool> value) {
    if (_status == LargeFileStatus::cleaning) return;
    // A missing value unticks the path; it does not flip the present state.
    _selection[path] = value.value_or(false);
    emit selectionChanged();
    emit changed();
}

void LargeFileProvider::toggleAll(bool value) {
    if (_status == LargeFileStatus::cleaning) return;
    // Unticking writes an explicit false instead of erasing, so the size of the map is not the
    // number of ticked files.
    for (const LargeFileItem& item : _items) _selection[item.path] = value;
    emit selectionChanged();
    emit changed();
}

void LargeFileProvider::selectTopN() {
    if (_status == LargeFileStatus::cleaning) return;
    _selection.clear();
    std::vector<const LargeFileItem*> order;
    order.reserve(_items.size());
    for (const LargeFileItem& item : _items) order.push_back(&item);
    // With fewer than ten files all of them are ticked; with an empty list n is 0 and the sort and
    // the loop do nothing.
    const std::size_t n = std::min<std::size_t>(10, order.size());
    // Only the first n places have to be in order. Sorting pointers spares copying the items, and
    // they stay valid because _items is not changed here.
    std::partial_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
        [this](const LargeFileItem* a, const LargeFileItem* b) { return largeFileSortLess(_sort, *a, *b); });
    for (std::size_t i = 0; i < n; ++i) _selection[order[i]->path] = true;
    emit selectionChanged();
    emit changed();
}

void LargeFileProvider::removeItem(const std::string& path) {
    if (_status == LargeFileStatus::cleaning) return;
    _selection.erase(path);
    // Takes the row off the list without touching the file. This is allowed during a search, whose
    // later batches are then appended after the shortened list.
    if (std::erase_if(_items, [&path](const LargeFileItem& item) { return item.path == path; }) > 0) {
        _totalBytes = 0;
        for (const LargeFileItem& item : _items) _totalBytes += item.size;
        emit itemsReset();
    }
    emit selectionChanged();
    emit changed();
}

void LargeFileProvider::scan(const std::string& root) {
    if (_status == LargeFileStatus::scanning || _status == LargeFileStatus::cleaning) return;
    // The closures below carry this number. If search 4 is cancelled, _generation becomes 5, and
    // whatever search 4 still posts no longer matches.
    const std::uint64_t generation = ++_generation;
    _items.clear();
    // The search stops at kMaxFiles, so the list is placed once and never
    // moves while it grows: moving tens of thousands of paths at a doubling
    // is a pause the window shows.
    _items.reserve(kMaxFiles);
    _totalBytes = 0;
    _selection.clear();
    _report.reset();
    _error.reset();
    _gaps = {};
    _root = root;
    _status = LargeFileStatus::scanning;
    // The whole state is reset before the first signal, because a directly connected slot may read
    // any of it at once.
    emit itemsReset();
    emit selectionChanged();
    emit changed();

    // _append checks no generation, so anything an earlier search left waiting has to go before
    // new items come in.
    _arrivals.clear();
    // The file table describes the real disk; a stand-in file system has none.
    const ScanEngine engine = &_fs == &platform::realFileSystem() ? ScanEngine::automatic : ScanEngine::walk;
    LargeFileScanner scanner(_minBytes, std::set<std::string>(_extensions.begin(), _extensions.end()), kMaxFiles, _fs,
                             engine);
    // Shared by the job, its posted closures and _drain, so the queue lasts until the last of them
    // lets go.
    auto queue = std::make_shared<ArrivalQueue<LargeFileItem>>();
    const auto drain = [this, queue, generation] {
        if (generation != _generation) return;
        _arrivals.add(queue->take());
    };
    // A search stopped earlier may still be in a folder listing: this one
    // waits for it on its own thread, not the window.
    _scanJob.restart(
        [scanner, root, queue, drain, this, generation](std::stop_token stop, const BackgroundJob::Post& post) mutable {
            // Stays empty on success. An unusable root, an error text from the scanner, an
            // exception and an unlistable root all end up here as one message.
            std::optional<Message> failure;
            try {
                failure = unusableRoot(_fs, root);
                if (!failure) {
                    const auto text = scanner.scan(
                        root,
                        [&](const LargeFileItem& item) {
                            // push tells whether a drain has to be posted, so files need not each
                            // make their own trip to the UI thread; one drain takes what has
                            // gathered.
                            if (queue->push(item)) post(drain);
                        },
                        stop);
                    if (text) failure = scanFailure(*text);
                }
            } catch (...) {
                failure = scanFailure(exceptionText(std::current_exception()));
            }
            // Read outside the try block, so the gaps are known even after an exception.
            const ScanGaps gaps = scanner.gaps();
            // A root that could not be listed was not searched: never "complete, nothing found".
            if (!failure && gaps.unreadableRoot && !stop.stop_requested())
                failure = Message{"scanGaps.unreadableRoot", {}};
            if (failure) AppLogger::error("large file scan failed", AppLocalizations("en").t(*failure), kTag);
            // This drain picks up what is still queued, and whenDelivered holds the final status
            // back until those items are in the list, so a slot on scanFinished sees the full
            // result.
            post([this, drain, generation, failure, gaps, ran = scanner.engineRan()] {
                if (generation != _generation) return;
                _engine = ran;
                drain();
                _arrivals.whenDelivered([this, generation, failure, gaps] {
                    // Checked again because a cancel may come between this post and the delivery.
                    if (generation != _generation || _status != LargeFileStatus::scanning) return;
                    _gaps = gaps;
                    _error = failure;
                    _status = failure ? LargeFileStatus::error : LargeFileStatus::scanned;
                    emit changed();
                    emit scanFinished();
                });
            });
        });
    _drain = drain;
}

void LargeFileProvider::_append(std::vector<LargeFileItem>&& batch) {
    // Taken before the insert: with 200 rows stored, a batch of 50 is announced as
    // itemsAppended(200, 50).
    const int first = static_cast<int>(_items.size());
    for (const LargeFileItem& item : batch) _totalBytes += item.size;
    _items.insert(_items.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    emit itemsAppended(first, static_cast<int>(_items.size()) - first);
    emit changed();
}

void LargeFileProvider::cancelScan() {
    if (_status != LargeFileStatus::scanning) return;
    // The walk ends on its own thread once the listing in hand returns; the
    // page settles now. Whatever it found before the stop is kept, and
    // whatever it still posts belongs to an older generation and is dropped.
    _scanJob.requestStop();
    // The order matters. The drain has to run before the number moves on, or its own check would
    // refuse the items. The number has to move before the flush, so that a completion waiting for
    // delivery finds itself outdated and cannot finish the search twice.
    if (_drain) _drain();
    ++_generation;
    _arrivals.flush();
    _status = LargeFileStatus::scanned;
    emit changed();
    emit scanFinished();
}

void LargeFileProvider::cancelClean() {
    if (_status == LargeFileStatus::cleaning) _cleanJob.requestStop();
}

void LargeFileProvider::cleanSelected() {
    if (_status == LargeFileStatus::scanning || _status == LargeFileStatus::cleaning) return;
    std::vector<LargeFileItem> chosen;
    for (const LargeFileItem& item : _items)
        if (isSelected(item.path)) chosen.push_back(item);
    // With nothing ticked the status stays as it is and no signal is sent, cleanFinished included.
    if (chosen.empty()) return;

    _status = LargeFileStatus::cleaning;
    _cleanProgress = RemovalProgress{};
    emit changed();
    const auto showProgress = [this](const RemovalProgress& p) {
        // Progress that arrives after the result has settled the status must not fill
        // _cleanProgress again.
        if (_status != LargeFileStatus::cleaning) return;
        _cleanProgress = p;
        emit changed();
    };
    _cleanJob.start([this, chosen = std::move(chosen), showProgress](std::stop_token stop,
                                                                     const BackgroundJob::Post& post) mutable {
        // An exception turns into outcome.failure, so the closure below is posted either way and
        // the status does not stay at cleaning.
        auto outcome = runCatching([&] {
            return recycleLargeFiles(chosen, _fs, _move, {stop, postedProgress(post, showProgress)});
        });
        // chosen is moved only now that the clean has read it; the UI side needs it to match the
        // report against the list.
        post([this, chosen = std::move(chosen), report = std::move(outcome.value),
              failure = std::move(outcome.failure)] {
            if (!report) {
                AppLogger::error("large file clean failed", failure, kTag);
                // Without a report nothing is known about single files, so the list and the ticks
                // are left alone.
                _status = LargeFileStatus::error;
                _error = Message{failure};
            } else {
                _report = report;
                _totalBytes = dropRemoved(_items, _selection, chosen, *report);
                _status = LargeFileStatus::reported;
                emit itemsReset();
                emit selectionChanged();
            }
            _cleanProgress.reset();
            emit changed();
            emit cleanFinished();
        });
    });
}

}  // namespace kelvane
