#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n/message.h"
#include "domain/entities/removal_progress.h"
#include "domain/entities/clean_report.h"
#include "domain/entities/junk_category_type.h"
#include "domain/entities/junk_item.h"
#include "domain/scanners/junk_scanner.h"
#include "presentation/providers/background_job.h"

namespace kelvane {

enum class CategoryStatus { idle, scanning, scanned, cleaning, error };

// "CategoryStatus.idle" and so on.
std::string toString(CategoryStatus status);

// Where one junk category stands; the page draws one tile from it.
struct CategoryState {
    JunkCategoryType type = JunkCategoryType::tempFiles;
    CategoryStatus status = CategoryStatus::idle;
    std::vector<JunkItem> items;  // of the last successful scan; emptied by a clean
    bool selected = true;
    std::optional<Message> error;
    std::optional<RemovalProgress> cleanProgress;  // while this category is being cleaned
    std::int64_t unreadableFolders = 0;            // of the last scan: folders it could not list

    std::int64_t totalBytes() const;
};

// The junk page's state: all categories are scanned at once, each off the UI
// thread, and each tile updates when its own scan ends; selected categories
// are cleaned one after another. One busy flag covers scan and clean, so a
// request while either runs is ignored rather than queued.
class ScanProvider : public QObject {
    Q_OBJECT

public:
    explicit ScanProvider(std::vector<std::shared_ptr<JunkScanner>> scanners, QObject* parent = nullptr);
    ~ScanProvider() override;

    // In scanner order, which is the order of the tiles.
    const std::vector<CategoryState>& categories() const { return _categories; }
    const CategoryState* category(JunkCategoryType type) const;
    bool busy() const { return _busy; }
    // A clean runs: the ticks stay as they were when it began.
    bool cleaning() const { return _cleaning; }
    const std::optional<CleanReport>& lastReport() const { return _lastReport; }
    bool hasAnyScanned() const;
    std::int64_t totalReclaimableBytes() const;

    void scanAll();
    // An absent value counts as false; nothing happens while a clean runs.
    void toggleSelection(JunkCategoryType type, std::optional<bool> value);
    void cleanSelected();
    // Asks a running clean to end after the item at hand: a category not yet
    // begun is left whole, and what was not tried stays in its category.
    void cancelClean();

signals:
    void changed();
    // The last category scan has ended (busy is false again).
    void scanFinished();
    void cleanFinished();

private:
    void _scanOne(std::size_t index);
    void _scanEnded();
    CategoryState* _find(JunkCategoryType type);

    std::vector<std::shared_ptr<JunkScanner>> _scanners;
    std::vector<CategoryState> _categories;
    bool _busy = false;
    bool _cleaning = false;
    std::optional<CleanReport> _lastReport;
    std::size_t _scansRunning = 0;
    CleanReport _runningReport;  // of the clean in progress
    // Declared last: their threads are joined before the state they post into goes.
    std::vector<std::unique_ptr<BackgroundJob>> _scanJobs;
    BackgroundJob _cleanJob{this};
};

}  // namespace kelvane
