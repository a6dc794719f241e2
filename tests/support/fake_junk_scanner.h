#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/scanners/junk_scanner.h"

namespace kelvane::test {

// A junk scanner that delivers chosen items, then optionally fails, and
// records what it was asked to clean. Its log outlives it, so tests can look
// at what a command did with scanners it created and dropped.
class FakeJunkScanner final : public JunkScanner {
public:
    struct Log {
        std::vector<std::vector<JunkItem>> cleaned;  // one entry per clean() call
    };

    FakeJunkScanner(JunkCategoryType type, std::vector<JunkItem> items, std::shared_ptr<Log> log,
                    ScanError error = std::nullopt, CleanReport report = {})
        : _type(type),
          _items(std::move(items)),
          _error(std::move(error)),
          _report(std::move(report)),
          log(std::move(log)) {}

    JunkCategoryType type() const override { return _type; }

    // Folders the scan pretends it could not read.
    std::int64_t unreadable = 0;
    std::int64_t unreadableFolders() const override { return unreadable; }

    ScanError scan(const OnItem& onItem, std::stop_token stop) override {
        for (const JunkItem& item : _items) {
            if (stop.stop_requested()) break;
            onItem(item);
        }
        return _error;
    }

    CleanReport clean(const std::vector<JunkItem>& items, const RemovalControl& = {}) override {
        log->cleaned.push_back(items);
        return _report;
    }

private:
    JunkCategoryType _type;
    std::vector<JunkItem> _items;
    ScanError _error;
    CleanReport _report;
    std::shared_ptr<Log> log;
};

}  // namespace kelvane::test
