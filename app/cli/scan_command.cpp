/*
 * Scans the chosen junk categories once and turns the single result into a text or JSON report.
 * run() rejects bad options before any scanner is resolved, and both report functions are static
 * and work from the result alone. Each of them sums items and bytes per category while it walks
 * the list, then gives the grand total.
 */
#include "cli/scan_command.h"

#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/console_language.h"
#include "cli/console_progress.h"
#include "cli/report_json.h"
#include "core/utils/file_size_formatter.h"

namespace kelvane {
namespace {

using Json = ReportJson;

// Caps the samples, not the counts: a category of 25 items reports 25 items and the bytes of all
// of them, but lists the first 20.
constexpr size_t kMaxSamples = 20;

}  // namespace

ScanCommand::ScanCommand(std::span<const std::string> args, JunkScannerFactory scanners, std::ostream& out,
                         std::ostream& err)
    : _args(args.begin(), args.end()), _scanners(std::move(scanners)), _out(out), _err(err) {}

int ScanCommand::run() {
    auto options = CliOptions::parse(_args, _err);
    if (!options) return CliRunner::kExitUsage;
    // The shared option parser accepts a plan, so this command has to turn it down itself, before
    // the scan.
    if (options->plan) {
        _err << consoleText("console.scan.plan-misplaced") << '\n';
        return CliRunner::kExitUsage;
    }
    ScanResult result = scanJunk(resolveJunkScanners(options->categories, _scanners, _err), _err);
    printReport(
        _out, _err, false, options->json, [&] { return jsonReport(result); },
        [&](std::ostream& out) { textReport(result, out); });
    return CliRunner::kExitOk;
}

void ScanCommand::textReport(const ScanResult& result, std::ostream& out) {
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        std::int64_t size = totalBytes(category.items);
        out << consoleText("console.scan.line", {{"id", category.id},
                                                 {"n", groupedNumber(category.items.size())},
                                                 {"size", FileSizeFormatter::format(size)}})
            << '\n';
        items += static_cast<std::int64_t>(category.items.size());
        bytes += size;
    }
    out << "---\n";
    out << consoleText("console.scan.total", {{"n", groupedNumber(items)}, {"size", FileSizeFormatter::format(bytes)}})
        << '\n';
}

std::string ScanCommand::jsonReport(const ScanResult& result) {
    Json report = reportHead("scan");
    std::int64_t unreadable = 0;
    // Summed in a pass of its own because the object keeps insertion order: "partial" and
    // "unreadable" are to stand ahead of the totals and categories. One unreadable folder in any
    // category makes the whole report partial.
    for (const auto& category : result) unreadable += category.unreadableFolders;
    report["partial"] = unreadable > 0;
    report["unreadable"] = unreadable;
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
            // Both note keys are left out when an item has no note, rather than written as null.
            if (item.note) {
                sample["noteCode"] = item.note->key;
                sample["note"] = consoleText(*item.note);
            }
            samples.push_back(std::move(sample));
        }
        Json entry;
        entry["items"] = category.items.size();
        entry["bytes"] = size;
        entry["humanSize"] = FileSizeFormatter::format(size);
        entry["unreadable"] = category.unreadableFolders;
        entry["samples"] = std::move(samples);
        // The category id is the key, so ids must be distinct; a repeated one would replace the
        // earlier entry while the totals counted both.
        categories[category.id] = std::move(entry);
        items += static_cast<std::int64_t>(category.items.size());
        bytes += size;
    }
    // The categories were built aside because the total is known only after the loop, yet goes in
    // before them.
    report["total"] = reportTotal(items, bytes);
    report["categories"] = std::move(categories);
    addHeldBack(report);
    return dumpReport(report);
}

}  // namespace kelvane
