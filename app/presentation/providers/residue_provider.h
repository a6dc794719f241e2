#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/repositories/installed_program_index.h"
#include "domain/entities/removal_progress.h"
#include "domain/entities/scan_gaps.h"
#include "domain/entities/residue_clean_report.h"
#include "domain/entities/residue_item.h"
#include "domain/scanners/residue_scanner.h"
#include "presentation/providers/background_job.h"
#include "presentation/providers/tick_map.h"

namespace kelvane {

enum class ResidueStatus { idle, scanning, scanned, cleaning, reported, error };

enum class ResidueSort { defaultOrder, sizeDesc, sizeAsc };
inline constexpr std::array<ResidueSort, 3> kAllResidueSorts = {ResidueSort::defaultOrder, ResidueSort::sizeDesc,
                                                                ResidueSort::sizeAsc};
// The text key of the label in the page's order menu.
const char* labelKey(ResidueSort sort);
// The text key of a confidence's label ("高信心" …).
const char* labelKey(ResidueConfidence confidence);
// Whether `a` goes before `b` in that order (never for defaultOrder).
bool residueSortLess(ResidueSort sort, const ResidueItem& a, const ResidueItem& b);

// The uninstall-residue page's state. Each scan reads the installed programs
// afresh and runs the three scanners together off the UI thread; a kind's
// list appears when its scanner ends. Confident items start ticked. A clean
// works on a copy of the ticked items taken when it begins, and the ticks and
// the list do not change while it runs; afterwards exactly the items that went
// leave the list, and what failed stays listed and ticked so the user can see
// and retry it.
class ResidueProvider : public QObject {
    Q_OBJECT

public:
    using IndexBuilder = std::function<InstalledProgramIndex()>;
    using Cleaner = std::function<ResidueCleanReport(const std::vector<ResidueItem>&, const RemovalControl&)>;

    // Empty `buildIndex` and `clean` mean the installed-programs repository
    // and the residue cleaner service.
    explicit ResidueProvider(std::vector<std::shared_ptr<ResidueScanner>> scanners, IndexBuilder buildIndex = {},
                             Cleaner clean = {}, QObject* parent = nullptr);
    ~ResidueProvider() override;

    ResidueStatus status() const { return _status; }
    const std::optional<std::string>& error() const { return _error; }
    // What the last scan could not list, over its three scanners.
    const ScanGaps& gaps() const { return _gaps; }
    ResidueSort sort() const { return _sort; }
    const std::optional<ResidueCleanReport>& report() const { return _report; }
    // While a clean runs: how far it has come, once its first item is done.
    const std::optional<RemovalProgress>& cleanProgress() const { return _cleanProgress; }

    // The stored list of a kind, in scanner order.
    const std::vector<ResidueItem>& items(ResidueKind kind) const;
    std::vector<ResidueItem> itemsSortedBy(ResidueKind kind) const;
    std::int64_t totalCandidates() const;
    std::int64_t totalBytes() const;
    std::int64_t countByConfidence(ResidueConfidence confidence) const;
    std::int64_t selectedCount() const;
    std::int64_t selectedBytes() const;
    bool isSelected(const std::string& id) const;
    bool anyRegistryKeySelected() const;

    void scan();
    void cleanSelected();
    // Asks a running clean to end after the item at hand; its report then
    // says how many were left untried, and those stay listed and ticked.
    void cancelClean();
    void toggleItem(const std::string& id, std::optional<bool> value);
    void toggleAll(ResidueKind kind, bool value);
    void removeItem(const std::string& id);
    void setSort(ResidueSort sort);

signals:
    void changed();
    // The list of `kind` was replaced or shortened (a row model resets).
    void itemsChanged(ResidueKind kind);
    void selectionChanged();
    void sortChanged();
    void scanFinished();
    void cleanFinished();

private:
    void _setList(ResidueKind kind, std::vector<ResidueItem> items);

    std::vector<std::shared_ptr<ResidueScanner>> _scanners;
    IndexBuilder _buildIndex;
    Cleaner _clean;
    ResidueStatus _status = ResidueStatus::idle;
    std::optional<std::string> _error;
    ScanGaps _gaps;
    std::array<std::vector<ResidueItem>, 3> _itemsByKind;
    ResidueSort _sort = ResidueSort::sizeDesc;
    TickMap _selection;
    std::optional<ResidueCleanReport> _report;
    std::optional<RemovalProgress> _cleanProgress;
    BackgroundJob _job{this};
    BackgroundJob _cleanJob{this};
};

}  // namespace kelvane
