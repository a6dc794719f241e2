#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/scanners/scan_engine.h"
#include "presentation/providers/field_memory.h"
#include "platform/files/file_system.h"
#include "core/i18n/message.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/removal_progress.h"
#include "domain/entities/scan_gaps.h"
#include "domain/entities/large_file_item.h"
#include "presentation/providers/background_job.h"
#include "presentation/providers/frame_batch.h"
#include "presentation/providers/recycle_move.h"
#include "presentation/providers/tick_map.h"

namespace kelvane {

enum class LargeFileStatus { idle, scanning, scanned, cleaning, reported, error };

enum class LargeFileSort { sizeDesc, sizeAsc, mtimeDesc, mtimeAsc };
inline constexpr std::array<LargeFileSort, 4> kAllLargeFileSorts = {LargeFileSort::sizeDesc, LargeFileSort::sizeAsc,
                                                                    LargeFileSort::mtimeDesc, LargeFileSort::mtimeAsc};
// The text key of the label in the page's order menu.
const char* labelKey(LargeFileSort sort);
bool largeFileSortLess(LargeFileSort sort, const LargeFileItem& a, const LargeFileItem& b);

// Sends the items to the Recycle Bin through the removal service (`recycle`
// empty: the real bin).
CleanReport recycleLargeFiles(const std::vector<LargeFileItem>& items, platform::FileSystem& fs,
                              const RecycleMove& recycle, const RemovalControl& control = {});

// The large-file page's state: the filter for the next search, at most one
// search at a time (off the UI thread, cancellable), the files found in
// arrival order, the ticks, and the last clean's report. The stored list is
// never reordered; readers sort a copy or, like the row model, an index.
class LargeFileProvider : public QObject {
    Q_OBJECT

public:
    // The page's fields as the user left them.
    FieldMemory& fields() { return _fields; }
    static constexpr std::int64_t kDefaultMinBytes = 104'857'600;
    static constexpr std::int64_t kMaxFiles = 50'000;

    explicit LargeFileProvider(QObject* parent = nullptr);
    // For tests: another file system to search and remove from, and another
    // Recycle Bin (empty: the real one).
    LargeFileProvider(platform::FileSystem& fs, RecycleMove move, QObject* parent = nullptr);
    ~LargeFileProvider() override;

    LargeFileStatus status() const { return _status; }
    const std::optional<Message>& error() const { return _error; }
    // What the last finished search could not cover.
    const ScanGaps& gaps() const { return _gaps; }
    const std::optional<std::string>& root() const { return _root; }
    std::int64_t minBytes() const { return _minBytes; }
    const std::vector<std::string>& extensions() const { return _extensions; }
    LargeFileSort sort() const { return _sort; }
    const std::optional<CleanReport>& report() const { return _report; }
    // How the last finished search found the files.
    ScanEngine engine() const { return _engine; }
    // How far the running clean has come; none outside a clean.
    const std::optional<RemovalProgress>& cleanProgress() const { return _cleanProgress; }

    // Arrival order.
    const std::vector<LargeFileItem>& storedItems() const { return _items; }
    // A copy in the current order.
    std::vector<LargeFileItem> items() const;
    std::int64_t totalBytes() const { return _totalBytes; }
    std::int64_t selectedCount() const;
    std::int64_t selectedBytes() const;
    bool isSelected(const std::string& path) const;

    void setMinBytes(std::int64_t bytes);
    void setExtensionsFromText(const std::string& text);
    void setSort(LargeFileSort sort);
    // These four do nothing while a clean runs: the clean works on a copy of
    // the ticked files taken when it began, and afterwards takes off the list
    // exactly those that went; the failed stay listed and ticked.
    void toggle(const std::string& path, std::optional<bool> value);
    void toggleAll(bool value);
    void selectTopN();
    void removeItem(const std::string& path);
    void scan(const std::string& root);
    void cancelScan();
    void cleanSelected();
    // Asks a running clean to end after the item at hand; its report then
    // says how many were left untried, and those stay listed and ticked.
    void cancelClean();

signals:
    void changed();
    // Rows [first, first + count) of the stored list are new.
    void itemsAppended(int first, int count);
    // The stored list was replaced or shortened.
    void itemsReset();
    void selectionChanged();
    void sortChanged();
    void scanFinished();
    void cleanFinished();

private:
    FieldMemory _fields;
    void _append(std::vector<LargeFileItem>&& batch);

    platform::FileSystem& _fs;
    RecycleMove _move;
    LargeFileStatus _status = LargeFileStatus::idle;
    std::optional<Message> _error;
    ScanGaps _gaps;
    std::optional<std::string> _root;
    std::int64_t _minBytes = kDefaultMinBytes;
    std::vector<std::string> _extensions;
    std::vector<LargeFileItem> _items;
    std::int64_t _totalBytes = 0;
    TickMap _selection;
    LargeFileSort _sort = LargeFileSort::sizeDesc;
    std::optional<CleanReport> _report;
    ScanEngine _engine = ScanEngine::walk;
    std::optional<RemovalProgress> _cleanProgress;
    // Results of an abandoned search still queued for the UI thread are dropped.
    std::uint64_t _generation = 0;
    FrameBatch<LargeFileItem> _arrivals;
    std::function<void()> _drain;  // takes what the running search has found so far
    BackgroundJob _scanJob{this};
    BackgroundJob _cleanJob{this};
};

}  // namespace kelvane
