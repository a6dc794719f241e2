/*
 * Lists the files of one root at or above a size, largest first, and can write a removal plan for
 * some of them. run() settles the options, collects items while the scanner delivers them, sorts
 * once, and hands the same sorted list to the report and to the plan. How many files a plan takes
 * is decided apart from what is reported: --top and --select do not shorten the report. Files are
 * not removed here.
 */
#include "cli/large_files_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>

#include "cli/command_args.h"
#include "cli/console_language.h"
#include "cli/console_progress.h"
#include "cli/console_language.h"
#include "cli/plan_writer.h"
#include "cli/report_json.h"
#include "cli/scan_gaps_report.h"
#include "cli/text_table.h"
#include "core/utils/ascii_text.h"
#include "core/utils/file_size_formatter.h"
#include "core/utils/local_time.h"
#include "platform/process/console_terminal.h"
#include "platform/files/file_system.h"
#include "data/scanners/large_file_scanner.h"

namespace kelvane {
namespace {

// The page's threshold.
constexpr std::int64_t kDefaultMinBytes = 100LL * 1024 * 1024;

// Gives the raw tick count since the clock's epoch, which the reports and the plan use as
// milliseconds.
std::int64_t millis(const LargeFileItem& item) { return item.modified.time_since_epoch().count(); }

std::string localMinute(std::int64_t ms) {
    LocalDateTime t = toLocalDateTime(ms);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

}  // namespace

LargeFilesCommand::LargeFilesCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

// Returns 64 for bad arguments, 66 for a missing root, 69 when the file table engine fails and 0
// after a full report without a plan; other exits pass on a helper's code.
int LargeFilesCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--min", "--ext", "--plan", "--top", "--select", "--engine"}, _err);
    if (!args) return 64;
    if (args->words.size() != 1) return usageError(_err, consoleText("console.large.one-folder"));
    // Refers to the word inside args, so args has to stay alive and unchanged while root is in
    // use.
    const std::string& root = args->words.front();
    std::int64_t minBytes = kDefaultMinBytes;
    if (auto text = args->value("--min")) {
        auto size = parseSize(*text);
        if (!size) return usageError(_err, consoleText("console.invalid-size", {{"text", *text}}));
        minBytes = *size;
    }
    std::set<std::string> extensions;
    if (auto list = args->value("--ext")) {
        for (const std::string& piece : splitList(*list, ",; \t")) {
            // Brings the extensions to one form, lower case with a leading dot. ISO and .iso both
            // become .iso, and the set keeps one of them. Without --ext the set stays empty.
            std::string ext = toLowerAscii(piece);
            extensions.insert(ext.starts_with(".") ? ext : "." + ext);
        }
    }
    // A plan lists nothing unless asked: large files are often wanted.
    std::size_t planned = 0;
    if (auto select = args->value("--select")) {
        if (*select != "all") return usageError(_err, consoleText("console.unknown-selection", {{"text", *select}}));
        // Stands for no limit: the plan loop also stops at the end of the list.
        planned = SIZE_MAX;
    }
    // Read after --select and so overrides it: --select=all with --top=5 plans five files.
    if (auto text = args->value("--top")) {
        char* end = nullptr;
        long long n = std::strtoll(text->c_str(), &end, 10);
        // The empty text needs its own test, because strtoll would stop at once on the terminator
        // and the 0 it returns would pass as a number. For 12x the stop is at x, which is refused.
        // A plain 0 is accepted and plans nothing.
        if (text->empty() || *end != '\0' || n < 0)
            return usageError(_err, consoleText("console.invalid-count-zero", {{"text", *text}}));
        planned = static_cast<std::size_t>(n);
    }
    ScanEngine engine = ScanEngine::automatic;
    if (auto text = args->value("--engine")) {
        auto chosen = parseScanEngine(*text);
        if (!chosen) return usageError(_err, consoleText("engine.invalid", {{"engine", *text}}));
        engine = *chosen;
    }
    // An image file is a root only to the file table.
    platform::DirectoryProbe probe = platform::realFileSystem().probeDirectory(root);
    if (!probe.exists && engine != ScanEngine::mft) {
        _err << (probe.error ? consoleText("console.no-such-folder-why", {{"root", root}, {"error", *probe.error}})
                             : consoleText("console.no-such-folder", {{"root", root}}))
             << '\n';
        return 66;
    }

    std::vector<LargeFileItem> items;
    LargeFileScanner scanner(minBytes, extensions, LargeFileScanner::kDefaultMaxEntries, platform::realFileSystem(),
                             engine);
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    std::optional<std::string> error;
    // The lambda fills items and error by reference, and both are read after the call. The first
    // progress line is shown before scanning because the next one comes only with the first match.
    bool partial = runInterruptible([&](std::stop_token stop) {
        progress.show(consoleText("console.large.searching", {{"root", root}}));
        error = scanner.scan(
            root,
            [&](const LargeFileItem& item) {
                items.push_back(item);
                progress.show(
                    consoleText("console.large.found", {{"n", groupedNumber(items.size())}, {"path", item.path}}));
            },
            stop);
    });
    progress.erase();
    // Looked at before the other results: a failed engine ends the run without a report, so an
    // empty list is not taken for a root without large files.
    if (!scanner.engineError().empty()) {
        _err << "kelvane: " << consoleText("engine.mftFailed", {{"root", root}, {"reason", scanner.engineError()}})
             << '\n';
        return 69;
    }
    if (error) _err << consoleText("console.large.failed", {{"error", *error}}) << '\n';
    const ScanGaps& gaps = scanner.gaps();
    // Has to come before the report, for otherwise an unreadable root would be shown as one with
    // no matching files.
    if (gaps.unreadableRoot) return refuseUnreadableRoot(*gaps.unreadableRoot, _err);
    warnGaps(gaps, _err);
    // Must run before the reports and the plan, as --top takes entries from the front. The sort is
    // stable, so files of equal size stay in the order they were found.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
    printReport(
        _out, _err, partial, args->has("--json"), [&] { return jsonReport(root, minBytes, items, partial, gaps); },
        [&](std::ostream& out) { textReport(items, out); });
    // An interrupted search still prints its report, but returns here before a plan could be
    // written from an incomplete list.
    if (partial) return reportInterrupted(_err, args->value("--plan"));
    if (auto file = args->value("--plan")) {
        RemovalPlan plan{"large", {}, {root}, minBytes};
        // Stops at the smaller of the two limits: three items with --top=2 give two entries.
        // Without --top or --select the limit is 0, and the plan is still written, with no
        // entries.
        for (std::size_t i = 0; i < items.size() && i < planned; ++i) {
            // Size, time and identity come from the scan and are not read again. Hash and kept
            // paths stay empty, since a large file is listed without a second copy to compare
            // with.
            plan.entries.push_back({"large",
                                    "file",
                                    items[i].path,
                                    items[i].size,
                                    millis(items[i]),
                                    RemovalPlan::actionFor("large", "file"),
                                    "large file",
                                    {},
                                    "",
                                    {},
                                    items[i].identity});
        }
        return writePlan(plan, *file, args->has("--json"), _out, _err);
    }
    return 0;
}

// The table, with its header, is left out when nothing was found; the closing total is printed in
// both cases, then with zeros.
void LargeFilesCommand::textReport(const std::vector<LargeFileItem>& items, std::ostream& out) {
    std::int64_t bytes = 0;
    if (!items.empty()) {
        // One alignment per column, in the order of the header and row cells below.
        TextTable table({TextTable::Align::right, TextTable::Align::left, TextTable::Align::left});
        table.addRow({consoleText("console.table.size"), consoleText("console.table.modified"),
                      consoleText("console.table.path")});
        for (const LargeFileItem& item : items) {
            table.addRow({FileSizeFormatter::format(item.size), localMinute(millis(item)), item.path});
            bytes += item.size;
        }
        table.print(out);
    }
    out << "---\n";
    out << consoleText("console.large.total",
                       {{"n", groupedNumber(items.size())}, {"size", FileSizeFormatter::format(bytes)}})
        << '\n';
}

// Writes the items in the order given, so the caller sorts first. The root and the size threshold
// are included, so the report shows what was asked.
std::string LargeFilesCommand::jsonReport(const std::string& root, std::int64_t minBytes,
                                          const std::vector<LargeFileItem>& items, bool partial, const ScanGaps& gaps) {
    ReportJson report = reportHead("large");
    addGaps(report, gaps, partial);
    report["root"] = root;
    report["minBytes"] = minBytes;
    // The lambda turns one item into its JSON object. The time stays in milliseconds here, whereas
    // the text table shows local time down to the minute.
    addItems(report, items, [](const LargeFileItem& item) {
        ReportJson entry;
        entry["path"] = item.path;
        entry["size"] = item.size;
        entry["humanSize"] = FileSizeFormatter::format(item.size);
        entry["modifiedMs"] = millis(item);
        return entry;
    });
    addHeldBack(report);
    return dumpReport(report);
}

}  // namespace kelvane
