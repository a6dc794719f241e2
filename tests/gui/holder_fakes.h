#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/scanners/junk_scanner.h"
#include "domain/scanners/residue_scanner.h"

namespace kelvane::test {

// Holds a worker inside scan() or clean() until the test opens it, so the
// test can look at the holder while the work is still running. Opening twice
// is opening once, so a test can also open it on the way out whatever failed.
class Gate {
public:
    void wait() { _opened.wait(); }
    void open() {
        std::call_once(_once, [this] { _promise.set_value(); });
    }

private:
    std::promise<void> _promise;
    std::shared_future<void> _opened = _promise.get_future().share();
    std::once_flag _once;
};

// A junk scanner with chosen items, failure and report that counts its calls.
class ScriptedJunkScanner final : public JunkScanner {
public:
    ScriptedJunkScanner(JunkCategoryType type, std::vector<JunkItem> items) : _type(type), _items(std::move(items)) {}

    JunkCategoryType type() const override { return _type; }
    // Folders the scan pretends it could not list.
    std::int64_t unreadable = 0;
    std::int64_t unreadableFolders() const override { return unreadable; }

    ScanError scan(const OnItem& onItem, std::stop_token) override {
        // Counted before the gate, so a scan that is being held already shows in the number.
        ++scans;
        if (scanGate) scanGate->wait();
        for (const JunkItem& item : _items) onItem(item);
        if (throwOnScan) throw std::runtime_error(*throwOnScan);
        return scanError;
    }

    CleanReport clean(const std::vector<JunkItem>& items, const RemovalControl& = {}) override {
        {
            std::lock_guard lock(mutex);
            cleaned.push_back(items);
        }
        if (cleanGate) cleanGate->wait();
        if (throwOnClean) throw std::runtime_error(*throwOnClean);
        CleanReport report;
        for (const JunkItem& item : items) report.bytesFreed += item.size;
        report.itemsDeleted = static_cast<std::int64_t>(items.size()) - static_cast<std::int64_t>(failures.size());
        report.failures = failures;
        return report;
    }

    std::atomic<int> scans{0};
    ScanError scanError;
    std::optional<std::string> throwOnScan;
    std::optional<std::string> throwOnClean;
    std::vector<CleanFailure> failures;
    std::shared_ptr<Gate> scanGate;
    std::shared_ptr<Gate> cleanGate;
    std::mutex mutex;
    std::vector<std::vector<JunkItem>> cleaned;

private:
    JunkCategoryType _type;
    std::vector<JunkItem> _items;
};

class ScriptedResidueScanner final : public ResidueScanner {
public:
    ScriptedResidueScanner(ResidueKind kind, std::vector<ResidueItem> items) : _kind(kind), _items(std::move(items)) {}

    ResidueKind kind() const override { return _kind; }

    void scan(const InstalledProgramIndex&, const OnItem& onItem, std::stop_token) override {
        if (gate) gate->wait();
        for (const ResidueItem& item : _items) onItem(item);
        if (throwAfterItems) throw std::runtime_error(*throwAfterItems);
    }

    std::optional<std::string> throwAfterItems;
    std::shared_ptr<Gate> gate;

private:
    ResidueKind _kind;
    std::vector<ResidueItem> _items;
};

inline ResidueItem residueItem(ResidueKind kind, const std::string& path, std::int64_t size,
                               ResidueConfidence confidence) {
    ResidueItem item;
    item.id = path;
    item.path = path;
    item.name = path.substr(path.find_last_of("\\/") + 1);
    item.size = size;
    item.kind = kind;
    item.confidence = confidence;
    item.reason = {"reason of " + item.name};
    item.evidence = {{"evidence of " + item.name}};
    return item;
}

}  // namespace kelvane::test
