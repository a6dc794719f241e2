#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "presentation/providers/field_memory.h"
#include "platform/hashing/file_hasher.h"
#include "platform/files/file_system.h"
#include "core/i18n/message.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/removal_progress.h"
#include "domain/entities/duplicate_group.h"
#include "domain/entities/scan_gaps.h"
#include "domain/entities/duplicate_scan_progress.h"
#include "presentation/providers/background_job.h"
#include "presentation/providers/frame_batch.h"
#include "presentation/providers/recycle_move.h"
#include "presentation/providers/tick_map.h"

namespace kelvane {

enum class DuplicateStatus { idle, scanning, scanned, cleaning, reported, error };

// The duplicate page's state: one search at a time (off the UI thread,
// cancellable), the groups in arrival order with the latest progress record,
// ticks per path, the keep-one rules, and the last clean's report. A clean
// that would leave some group without a copy is refused before anything is
// touched. While a clean runs, ticking, unticking and keeping the first do
// nothing: the clean works on a copy of the ticked paths taken when it
// began, and afterwards takes off the list exactly those that went.
class DuplicateProvider : public QObject {
    Q_OBJECT

public:
    // The page's fields as the user left them.
    FieldMemory& fields() { return _fields; }
    static constexpr std::int64_t kDefaultMinBytes = 1'048'576;
    static constexpr std::int64_t kMaxFiles = 100'000;
    // A text key: the page words it.
    static constexpr const char* kUnsafeSelectionText = "duplicates.allCopiesTicked";

    explicit DuplicateProvider(QObject* parent = nullptr);
    // For tests: another file system and hasher to search with, another Recycle Bin.
    DuplicateProvider(platform::FileSystem& fs, platform::FileHasher& hasher, RecycleMove move,
                      QObject* parent = nullptr);
    ~DuplicateProvider() override;

    DuplicateStatus status() const { return _status; }
    const std::optional<Message>& error() const { return _error; }
    // What the last finished search could not cover.
    const ScanGaps& gaps() const { return _gaps; }
    std::int64_t minBytes() const { return _minBytes; }
    const std::optional<DuplicateScanProgress>& progress() const { return _progress; }
    const std::optional<CleanReport>& report() const { return _report; }
    // How far the running clean has come; none outside a clean.
    const std::optional<RemovalProgress>& cleanProgress() const { return _cleanProgress; }
    const std::vector<DuplicateGroup>& groups() const { return _groups; }

    std::int64_t reclaimableBytes() const;
    std::int64_t totalDuplicateFiles() const;
    std::int64_t selectedCount() const;
    std::int64_t selectedBytes() const;
    bool hasUnsafeSelection() const;
    bool isSelected(const std::string& path) const;

    void setMinBytes(std::int64_t bytes);
    void scan(const std::vector<std::string>& roots);
    void cancelScan();
    void toggle(const std::string& path, std::optional<bool> value);
    void deselectAll();
    void selectKeepFirstInEachGroup();
    // Reads modification times off the UI thread; notifies once when done.
    // An answer that comes back after the ticks changed is dropped.
    void selectKeepOldestInEachGroup();
    void cleanSelected();
    // Asks a running clean to end after the item at hand; its report then
    // says how many were left untried, and those stay listed and ticked.
    void cancelClean();

signals:
    void changed();
    void groupsAppended(int first, int count);
    void groupsReset();
    void selectionChanged();
    void scanFinished();
    void keepOldestFinished();
    void cleanFinished();

private:
    FieldMemory _fields;
    void _append(std::vector<DuplicateGroup>&& batch);
    void _tickAllButFirst(const DuplicateGroup& group);

    platform::FileSystem& _fs;
    platform::FileHasher& _hasher;
    // Where digests are remembered between searches; none for test doubles.
    std::optional<std::string> _hashCachePath;
    RecycleMove _move;
    DuplicateStatus _status = DuplicateStatus::idle;
    std::optional<Message> _error;
    ScanGaps _gaps;
    std::int64_t _minBytes = kDefaultMinBytes;
    std::vector<DuplicateGroup> _groups;
    TickMap _selection;
    std::optional<DuplicateScanProgress> _progress;
    std::optional<CleanReport> _report;
    std::optional<RemovalProgress> _cleanProgress;
    // Results of an abandoned or stopped search still queued for the UI thread are dropped.
    std::uint64_t _generation = 0;
    // Counts every change of the ticks: a keep rule's answer applies only to the ticks it was asked about.
    std::uint64_t _ticksVersion = 0;
    FrameBatch<DuplicateGroup> _arrivals;
    std::function<void()> _drain;  // takes what the running search has found so far, progress and groups
    BackgroundJob _scanJob{this};
    BackgroundJob _ruleJob{this};
    BackgroundJob _cleanJob{this};
};

}  // namespace kelvane
