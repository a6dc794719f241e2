/*
 * Runs the scan and clean commands over the junk categories. Category ids are turned into
 * scanners, the scanners fill one result entry per id, and that result feeds the text or JSON
 * report. A clean then takes one of two ways: with a plan file it records the found items and
 * returns before any scanner cleans, otherwise it asks for consent and hands each category's items
 * back to a scanner of the same id. What gets cleaned is the list that was counted and confirmed,
 * not the outcome of a second scan.
 */
#include <algorithm>
#include <exception>
#include <istream>
#include <ostream>
#include <string>

#include "cli/cli_runner.h"
#include "cli/module_commands.h"
#include "cli/removal_plan.h"
#include "cli/report_json.h"
#include "core/utils/ascii_text.h"
#include "core/utils/file_size_formatter.h"
#include "data/scanners/browser_cache_scanner.h"
#include "data/scanners/dns_cache_scanner.h"
#include "data/scanners/recycle_bin_scanner.h"
#include "data/scanners/temp_files_scanner.h"
#include "data/scanners/thumbnail_cache_scanner.h"
#include "data/scanners/windows_logs_scanner.h"

namespace kelvane {
namespace {

using Json = ReportJson;

// Limits the samples listed per category in the JSON report. The counts and sums still cover every
// item: a category of 50 items shows 20 samples and "items": 50.
constexpr size_t kMaxSamples = 20;


// Adds up the sizes recorded by the scan without asking the disk again, so the report, the prompt
// and the total agree with each other. An empty list gives 0.
std::int64_t totalBytes(const std::vector<JunkItem>& items) {
    std::int64_t sum = 0;
    for (const JunkItem& item : items) sum += item.size;
    return sum;
}

}  // namespace

std::unique_ptr<JunkScanner> makeJunkScanner(JunkCategoryType type) {
    // There is no default case, so a compiler that warns about switches can name a category that
    // was added without a scanner.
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

std::vector<std::unique_ptr<JunkScanner>> CliRunner::_resolveScanners(const std::vector<std::string>& ids) {
    // A factory set on the runner wins over makeJunkScanner. The conditional yields a temporary,
    // and binding it to a const reference keeps it alive until the function returns.
    const JunkScannerFactory& make = _scanners ? _scanners : JunkScannerFactory(makeJunkScanner);
    std::vector<std::unique_ptr<JunkScanner>> scanners;
    // No ids at all means every category, in the order of kAllJunkCategories.
    if (ids.empty()) {
        for (JunkCategoryType type : kAllJunkCategories) scanners.push_back(make(type));
        return scanners;
    }
    // An unknown id is warned about and skipped. A list of nothing but unknown ids therefore ends
    // with no scanners; it does not fall back to all categories, which matters when the result is
    // about to be cleaned.
    for (const std::string& id : ids) {
        if (auto type = junkCategoryFromCliId(id)) {
            scanners.push_back(make(*type));
        } else {
            _err << "[warn] unknown category: " << id << '\n';
        }
    }
    return scanners;
}

// Gives one entry per id, in the order the ids are first met. A category that found nothing or
// failed still gets its entry, so it shows up in the reports with what it has.
ScanResult CliRunner::_scan(const std::vector<std::unique_ptr<JunkScanner>>& scanners) {
    ScanResult result;
    for (const auto& scanner : scanners) {
        std::string id(cliId(scanner->type()));
        std::vector<JunkItem> items;
        ScanError error;
        try {
            // Items arrive one at a time through the callback, and the list is declared outside
            // the try block. What was delivered before an error or an exception is therefore kept
            // and reported along with the warning.
            error = scanner->scan([&](const JunkItem& item) { items.push_back(item); });
        } catch (const std::exception& e) {
            // Stored like an error the scanner returned itself, so both kinds of failure leave
            // through the one warning below.
            error = e.what();
        }
        if (error) _err << "[warn] " << id << " scan failed: " << *error << '\n';
        if (auto unreadable = scanner->unreadableFolders()) _err << unreadable << " folder(s) could not be read\n";
        auto same = std::find_if(result.begin(), result.end(), [&](const CategoryItems& c) { return c.id == id; });
        if (same != result.end()) {
            // When an id was given twice, the later list replaces the earlier one instead of being
            // added to it. Two scans that each find the same 10 items give one entry of 10, not
            // 20, and nothing is handed to clean twice.
            same->items = std::move(items);
        } else {
            result.push_back({id, std::move(items)});
        }
    }
    return result;
}

void CliRunner::_printText(const ScanResult& result) {
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        std::int64_t size = totalBytes(category.items);
        _out << "  " << category.id << ": " << category.items.size() << " item(s), "
             << FileSizeFormatter::format(size) << '\n';
        items += static_cast<std::int64_t>(category.items.size());
        bytes += size;
    }
    _out << "---\n";
    _out << "Total: " << items << " items, " << FileSizeFormatter::format(bytes) << " reclaimable.\n";
}

std::string CliRunner::_jsonScanReport(const ScanResult& result) {
    Json report = reportHead("scan");
    // Gathered aside because the total is known only after the loop, yet has to come before the
    // categories in a report whose key order is kept.
    Json categories = Json::object();
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        std::int64_t size = totalBytes(category.items);
        Json samples = Json::array();
        for (size_t i = 0; i < category.items.size() && i < kMaxSamples; ++i) {
            const JunkItem& item = category.items[i];
            Json sample;
            sample["path"] = item.path;
            sample["size"] = item.size;
            sample["isDirectory"] = item.isDirectory;
            sample["isVirtual"] = item.isVirtual;
            // The key is left out when there is no note, so a reader has to treat it as optional.
            if (item.note) sample["note"] = *item.note;
            samples.push_back(std::move(sample));
        }
        Json entry;
        entry["items"] = category.items.size();
        entry["bytes"] = size;
        entry["humanSize"] = FileSizeFormatter::format(size);
        entry["samples"] = std::move(samples);
        categories[category.id] = std::move(entry);
        items += static_cast<std::int64_t>(category.items.size());
        bytes += size;
    }
    Json total;
    total["items"] = items;
    total["bytes"] = bytes;
    total["humanSize"] = FileSizeFormatter::format(bytes);
    report["total"] = std::move(total);
    report["categories"] = std::move(categories);
    return dumpReport(report);
}

std::string CliRunner::_jsonCleanReport(const CleanResult& result) {
    Json report = reportHead("clean");
    Json results = Json::object();
    // Holds only categories that returned a clean report. One that was empty or threw has no key
    // here, so a missing id does not mean that zero items were tried.
    for (const auto& category : result) {
        Json failures = Json::array();
        for (const CleanFailure& f : category.report.failures) {
            Json failure;
            failure["path"] = f.path;
            failure["reason"] = f.reason;
            failures.push_back(std::move(failure));
        }
        Json entry;
        entry["itemsDeleted"] = category.report.itemsDeleted;
        entry["bytesFreed"] = category.report.bytesFreed;
        entry["failures"] = std::move(failures);
        results[category.id] = std::move(entry);
    }
    report["results"] = std::move(results);
    return dumpReport(report);
}

void CliRunner::_printCleanText(const CleanResult& result) {
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        const CleanReport& r = category.report;
        _out << "  " << category.id << ": " << r.itemsDeleted << " item(s), " << FileSizeFormatter::format(r.bytesFreed)
             << " freed, " << r.failures.size() << " failure(s)\n";
        items += r.itemsDeleted;
        bytes += r.bytesFreed;
    }
    _out << "---\n";
    _out << "Total: " << items << " items, " << FileSizeFormatter::format(bytes) << " freed.\n";
}

bool CliRunner::_confirm(const ScanResult& result, std::ostream& sink) {
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        items += static_cast<std::int64_t>(category.items.size());
        bytes += totalBytes(category.items);
    }
    // The file categories delete for good, the bin is emptied and the
    // resolver cache flushed: nothing a clean removes comes back.
    sink << "Will permanently remove " << items << " item(s) / " << FileSizeFormatter::format(bytes)
         << ". This cannot be undone.\n";
    sink << "Proceed? [y/N] ";
    // The prompt does not end its line, so without a flush it could sit in the buffer while
    // getline already waits for the answer.
    sink.flush();
    std::string line;
    if (!std::getline(_in, line)) line.clear();  // end of input is an empty answer
    // Case and surrounding blanks do not matter: " YES " counts as yes. An empty line, "yep" or
    // anything else declines, so consent has to be typed out.
    std::string answer = toLowerAscii(trimAscii(line));
    return answer == "y" || answer == "yes";
}

int CliRunner::_runScan(std::span<const std::string> args) {
    auto options = _parseOptions(args);
    if (!options) return kExitUsage;
    // Refused before the scan, so a misplaced option costs no waiting.
    if (options->plan) {
        _err << "kelvane: --plan belongs to clean: kelvane clean --plan=FILE\n";
        return kExitUsage;
    }
    ScanResult result = _scan(_resolveScanners(options->categories));
    if (options->json) {
        _out << _jsonScanReport(result) << '\n';
    } else {
        _printText(result);
    }
    _out.flush();
    return kExitOk;
}

int CliRunner::_runClean(std::span<const std::string> args) {
    auto options = _parseOptions(args);
    if (!options) return kExitUsage;
    // Kept in a variable because the same scanner objects are needed again for cleaning, after the
    // scan and the prompt.
    auto scanners = _resolveScanners(options->categories);
    ScanResult found = _scan(scanners);
    if (options->plan) {
        // Every item of the chosen categories, as the page pre-ticks them.
        RemovalPlan plan{"clean", {}};
        for (const auto& category : found) {
            for (const JunkItem& item : category.items) {
                // Stays empty for virtual items, for which no folder listing is asked, and for a
                // path that has disappeared since it was scanned.
                std::optional<std::int64_t> modified;
                if (!item.isVirtual)
                    if (auto now = entryNow(item.path)) modified = now->modifiedMs();
                plan.entries.push_back({"junk", category.id, item.path, item.size, modified,
                                        RemovalPlan::actionFor("junk", category.id), "junk: " + category.id,
                                        {}, "", {}, item.identity});
            }
        }
        if (options->json) {
            _out << _jsonScanReport(found) << '\n';
        } else {
            _printText(found);
        }
        _out.flush();
        // The command's exit code is the one from writing the plan. The prompt and the clean below
        // are not reached.
        return ModuleCommands(_out, _err, _in)._writePlan(plan, *options->plan, options->json);
    }
    // With --json the dialogue goes to standard error, so standard output
    // holds nothing but the one JSON document.
    std::ostream& dialogue = options->json ? _err : _out;
    // --yes is tested first, so the prompt is neither printed nor read when it is set. Without it
    // the question comes even when nothing was found.
    if (!options->yes && !_confirm(found, dialogue)) {
        dialogue << "Aborted.\n";
        dialogue.flush();
        return kExitDeclined;
    }
    CleanResult cleaned;
    for (const auto& category : found) {
        // Skipped categories get no result, so they are absent from the clean report rather than
        // listed with zeros.
        if (category.items.empty()) continue;
        // Every id in the result came from one of these scanners, so the search finds a match and
        // the dereference below holds. If an id was given twice, the first of its scanners does
        // the cleaning.
        auto scanner = std::find_if(scanners.begin(), scanners.end(),
                                    [&](const auto& s) { return cliId(s->type()) == category.id; });
        try {
            cleaned.push_back({category.id, (*scanner)->clean(category.items)});
        } catch (const std::exception& e) {
            // An unexpected fault in one category leaves the others to run;
            // the category gets no result, so nothing claims it was cleaned.
            _err << "[warn] " << category.id << " clean failed: " << e.what() << '\n';
        }
    }
    if (options->json) {
        _out << _jsonCleanReport(cleaned) << '\n';
    } else {
        _printCleanText(cleaned);
    }
    _out.flush();
    return kExitOk;
}

}  // namespace kelvane
