/*
 * Chooses the scanners for the requested junk categories and runs them one after another into a
 * single result. resolveJunkScanners turns ids into scanners, leaving out what policy switches
 * off, and scanJunk then collects items per category. Trouble in one category is written to the
 * error stream and does not keep the others from running.
 */
#include "cli/junk_scan.h"

#include <algorithm>
#include <exception>
#include <ostream>

#include "cli/console_language.h"
#include "data/scanners/browser_cache_scanner.h"
#include "data/scanners/dns_cache_scanner.h"
#include "data/scanners/recycle_bin_scanner.h"
#include "data/scanners/temp_files_scanner.h"
#include "data/scanners/thumbnail_cache_scanner.h"
#include "data/policy/keep_list.h"
#include "data/scanners/windows_logs_scanner.h"

namespace kelvane {

// The switch has no default, so compilers that check enum switches can point out a category
// without a case. A value outside the cases gives null.
std::unique_ptr<JunkScanner> makeJunkScanner(JunkCategoryType type) {
    switch (type) {
        case JunkCategoryType::tempFiles: return std::make_unique<TempFilesScanner>();
        case JunkCategoryType::browserCache: return std::make_unique<BrowserCacheScanner>();
        case JunkCategoryType::windowsLogs: return std::make_unique<WindowsLogsScanner>();
        case JunkCategoryType::thumbnailCache: return std::make_unique<ThumbnailCacheScanner>();
        case JunkCategoryType::recycleBin: return std::make_unique<RecycleBinScanner>();
        case JunkCategoryType::dnsCache: return std::make_unique<DnsCacheScanner>();
    }
    return nullptr;
}

std::vector<std::unique_ptr<JunkScanner>> resolveJunkScanners(const std::vector<std::string>& ids,
                                                              const JunkScannerFactory& make, std::ostream& err) {
    std::vector<std::unique_ptr<JunkScanner>> scanners;
    // Held for the scan: the list may be replaced while it runs.
    const std::shared_ptr<const KeepList> keep = KeepList::current();
    const MachinePolicy& policy = keep->policy();
    // Both paths below go through this, so a category that policy turns off is left out even when
    // it was named outright. The factory must not return null, as scanJunk uses its scanners
    // without a check.
    const auto add = [&](JunkCategoryType type) {
        const std::string id(cliId(type));
        if (policy.junkCategoriesOff.count(id)) {
            err << "[policy] " << id << ": " << consoleText("policy.moduleOff") << '\n';
        } else {
            scanners.push_back(make(type));
        }
    };
    if (ids.empty()) {
        for (JunkCategoryType type : kAllJunkCategories) add(type);
        return scanners;
    }
    // Keeps the order given and does not merge repeats: temp,temp gives two scanners, which
    // scanJunk later folds into one category.
    for (const std::string& id : ids) {
        if (auto type = junkCategoryFromCliId(id)) {
            add(*type);
        } else {
            err << consoleText("console.unknown-category", {{"id", id}}) << '\n';
        }
    }
    return scanners;
}

ScanResult scanJunk(const std::vector<std::unique_ptr<JunkScanner>>& scanners, std::ostream& err) {
    ScanResult result;
    for (const auto& scanner : scanners) {
        std::string id(cliId(scanner->type()));
        // Declared outside the try block, so items delivered before an exception are kept. The
        // exception becomes an ordinary scan error and the loop goes on.
        std::vector<JunkItem> items;
        ScanError error;
        try {
            error = scanner->scan([&](const JunkItem& item) { items.push_back(item); });
        } catch (const std::exception& e) {
            error = Message{"scan.unexpected", {{"detail", e.what()}}};
        }
        if (error)
            err << consoleText("console.scan-failed", {{"category", id}, {"reason", consoleText(*error)}}) << '\n';
        const std::int64_t unreadable = scanner->unreadableFolders();
        if (unreadable) err << consoleText("console.unreadable-folders", {{"n", groupedNumber(unreadable)}}) << '\n';
        // A repeated category replaces the earlier items instead of adding to them, so the same
        // files are not counted twice in a total. Scanning temp, recycle-bin, temp leaves two
        // categories, temp first with the items of its second scan.
        auto same = std::find_if(result.begin(), result.end(), [&](const CategoryItems& c) { return c.id == id; });
        if (same != result.end()) {
            same->items = std::move(items);
            same->unreadableFolders = unreadable;
        } else {
            result.push_back({id, std::move(items), unreadable});
        }
    }
    return result;
}

// Gives 0 for an empty list.
std::int64_t totalBytes(const std::vector<JunkItem>& items) {
    std::int64_t sum = 0;
    for (const JunkItem& item : items) sum += item.size;
    return sum;
}

}  // namespace kelvane
