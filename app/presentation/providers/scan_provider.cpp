/*
 * Runs a background scan for each junk category, then cleans the ticked ones one after another on
 * a single job. Workers do not write the categories themselves: they post closures that update the
 * state, with one changed signal per step. scanAll and cleanSelected both hold _busy from their
 * first step until their last closure, so they cannot overlap. cleanSelected takes up only
 * categories that a scan has brought to the scanned state.
 */
#include "presentation/providers/scan_provider.h"

#include "core/i18n/app_localizations.h"

#include <exception>
#include <utility>

#include "core/utils/logger.h"
#include "presentation/providers/clean_outcome.h"
#include "presentation/providers/exception_text.h"
#include "presentation/providers/posted_progress.h"

namespace kelvane {

namespace {

const std::string kTag = "ScanProvider";

}  // namespace

std::string toString(CategoryStatus status) {
    switch (status) {
        case CategoryStatus::idle: return "CategoryStatus.idle";
        case CategoryStatus::scanning: return "CategoryStatus.scanning";
        case CategoryStatus::scanned: return "CategoryStatus.scanned";
        case CategoryStatus::cleaning: return "CategoryStatus.cleaning";
        case CategoryStatus::error: return "CategoryStatus.error";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::int64_t CategoryState::totalBytes() const {
    std::int64_t sum = 0;
    for (const JunkItem& item : items) sum += item.size;
    return sum;
}

// _scanners, _categories and _scanJobs are filled in one pass, so one index means the same
// category in all three. _scanOne and cleanSelected depend on that, so none of them may be
// reordered alone.
ScanProvider::ScanProvider(std::vector<std::shared_ptr<JunkScanner>> scanners, QObject* parent)
    : QObject(parent), _scanners(std::move(scanners)) {
    for (const auto& scanner : _scanners) {
        CategoryState state;
        state.type = scanner->type();
        // Emptying the bin erases for good what the file pages sent there to
        // be safe: the user ticks it on purpose, never by default.
        state.selected = state.type != JunkCategoryType::recycleBin;
        _categories.push_back(std::move(state));
        _scanJobs.push_back(std::make_unique<BackgroundJob>(this));
    }
}

ScanProvider::~ScanProvider() = default;

// The pointer leads into _categories, which does not grow after construction, so it stays valid as
// long as the provider. Null when no scanner has this type.
const CategoryState* ScanProvider::category(JunkCategoryType type) const {
    for (const CategoryState& state : _categories)
        if (state.type == type) return &state;
    return nullptr;
}

// The cast only takes back the const that as_const added for the shared lookup.
CategoryState* ScanProvider::_find(JunkCategoryType type) {
    return const_cast<CategoryState*>(std::as_const(*this).category(type));
}

bool ScanProvider::hasAnyScanned() const {
    for (const CategoryState& state : _categories)
        if (state.status == CategoryStatus::scanned) return true;
    return false;
}

// A category being cleaned is not in the scanned state, so its bytes drop out of the sum until its
// clean ends. With a ticked scanned category of 300 bytes, an unticked one of 200 and a ticked one
// in error, the result is 300.
std::int64_t ScanProvider::totalReclaimableBytes() const {
    std::int64_t sum = 0;
    for (const CategoryState& state : _categories)
        if (state.selected && state.status == CategoryStatus::scanned) sum += state.totalBytes();
    return sum;
}

void ScanProvider::scanAll() {
    if (_busy) return;
    _busy = true;
    _lastReport.reset();
    emit changed();
    // Without scanners no closure would ever count down to the end, and _busy would stay set.
    if (_scanners.empty()) {
        _scanEnded();
        return;
    }
    // Set in full before the first job starts, so the count reaches zero only with the last scan:
    // with three scanners it goes 3, 2, 1, 0.
    _scansRunning = _scanners.size();
    for (std::size_t i = 0; i < _scanners.size(); ++i) _scanOne(i);
}

void ScanProvider::_scanOne(std::size_t index) {
    CategoryState& state = _categories[index];
    state.status = CategoryStatus::scanning;
    state.items.clear();
    state.error.reset();
    state.unreadableFolders = 0;
    emit changed();

    std::shared_ptr<JunkScanner> scanner = _scanners[index];
    _scanJobs[index]->start([this, index, scanner](std::stop_token stop, const BackgroundJob::Post& post) {
        // The page sees nothing of a category until its stream has ended, so
        // the items stay on this thread until then.
        std::vector<JunkItem> items;
        // A scanner can fail by returning a message or by throwing. Both end up here, so the
        // closure below is posted either way and the countdown in scanAll completes.
        std::optional<Message> failure;
        try {
            failure = scanner->scan([&items](const JunkItem& item) { items.push_back(item); }, stop);
        } catch (...) {
            failure = Message{"scan.unexpected", {{"detail", exceptionText(std::current_exception())}}};
        }
        // Mutable, because the items are moved out of the closure into the category.
        post([this, index, items = std::move(items), failure, unreadable = scanner->unreadableFolders()]() mutable {
            CategoryState& state = _categories[index];
            state.unreadableFolders = unreadable;
            // What was found before a failure is dropped; the list stays empty, as _scanOne left
            // it.
            if (failure) {
                AppLogger::error("scan " + toString(state.type) + " failed", AppLocalizations("en").t(*failure), kTag);
                state.status = CategoryStatus::error;
                state.error = failure;
            } else {
                state.items = std::move(items);
                state.status = CategoryStatus::scanned;
            }
            emit changed();
            if (--_scansRunning == 0) _scanEnded();
        });
    });
}

// The flag falls before the signals, so a slot on scanFinished can start a clean at once.
void ScanProvider::_scanEnded() {
    _busy = false;
    emit changed();
    emit scanFinished();
}

void ScanProvider::toggleSelection(JunkCategoryType type, std::optional<bool> value) {
    CategoryState* state = _find(type);
    if (!state || _cleaning) return;
    state->selected = value.value_or(false);
    emit changed();
}

// This only asks. _busy and _cleaning stay set until the job's final closure has run.
void ScanProvider::cancelClean() {
    if (_cleaning) _cleanJob.requestStop();
}

// With nothing to clean the job still runs and posts its final closure, so cleanFinished comes
// with an empty report.
void ScanProvider::cleanSelected() {
    if (_busy) return;
    _busy = true;
    _cleaning = true;
    emit changed();

    // The work list is fixed now, on the UI thread; the worker only reads it.
    struct Work {
        std::size_t index;
        std::shared_ptr<JunkScanner> scanner;
        std::vector<JunkItem> items;
    };
    std::vector<Work> work;
    for (std::size_t i = 0; i < _scanners.size(); ++i) {
        const CategoryState& state = _categories[i];
        if (state.selected && state.status == CategoryStatus::scanned && !state.items.empty())
            work.push_back({i, _scanners[i], state.items});
    }

    _cleanJob.start([this, work = std::move(work)](std::stop_token stop, const BackgroundJob::Post& post) {
        for (const Work& step : work) {
            // The loop goes on after a stop, so that each remaining category is counted. If two
            // are left, with 5 and 7 items, itemsUntried grows by 12 and both keep their list and
            // scanned state.
            if (stop.stop_requested()) {
                // A category the stop came before is left whole, and untried.
                post([this, count = std::int64_t(step.items.size())] {
                    _runningReport.partial = true;
                    _runningReport.itemsUntried += count;
                });
                continue;
            }
            post([this, index = step.index] {
                _categories[index].status = CategoryStatus::cleaning;
                emit changed();
            });
            std::optional<CleanReport> report;
            std::string failure;
            // Progress is stored only while the category is marked as cleaning, so a late call
            // cannot bring back what the end of the step has reset.
            const auto showProgress = [this, index = step.index](const RemovalProgress& p) {
                if (_categories[index].status == CategoryStatus::cleaning) _categories[index].cleanProgress = p;
                emit changed();
            };
            try {
                report = step.scanner->clean(step.items, {stop, postedProgress(post, showProgress)});
            } catch (...) {
                failure = exceptionText(std::current_exception());
            }
            // Only files are removed one by one; what a stop left of them stays.
            std::vector<JunkItem> untried;
            if (report && report->itemsUntried > 0) {
                std::vector<JunkItem> files;
                for (const JunkItem& item : step.items)
                    if (!item.isVirtual) files.push_back(item);
                untried = untriedOf(files, *report);
            }
            // An absent report means that the clean threw. The step ends in error but the loop
            // goes on to the next category.
            post([this, index = step.index, report = std::move(report), failure, untried = std::move(untried)] {
                CategoryState& state = _categories[index];
                state.cleanProgress.reset();
                if (report) {
                    _runningReport = _runningReport.combinedWith(*report);
                    // Only untried files stay listed; when the report counts none, the list
                    // becomes empty.
                    state.items = untried;
                    state.status = CategoryStatus::scanned;
                } else {
                    AppLogger::error("clean " + toString(state.type) + " failed", failure, kTag);
                    // The items stay, but in the error state they count neither as reclaimable nor
                    // as work for the next clean until a new scan succeeds.
                    state.status = CategoryStatus::error;
                    state.error = Message{"scan.unexpected", {{"detail", failure}}};
                }
                emit changed();
            });
        }
        // Posted after all steps. The exchange hands over the summed report and leaves a blank one
        // for the next clean.
        post([this] {
            _lastReport = std::exchange(_runningReport, CleanReport{});
            _busy = false;
            _cleaning = false;
            emit changed();
            emit cleanFinished();
        });
    });
}

}  // namespace kelvane
