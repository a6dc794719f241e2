/*
 * Scans the requested junk categories, then either saves the findings as a removal plan or deletes
 * them and reports the outcome. One scan result feeds the plan, the confirmation totals and the
 * removal, so the items counted in the prompt are the ones handed to the scanners. The removal
 * path fills a CleanResult category by category inside an interruptible block, and the text or
 * JSON report is built from that result afterwards. Plan mode returns before the prompt and the
 * removal.
 */
#include "cli/clean_command.h"

#include <algorithm>
#include <exception>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/plan_writer.h"
#include "cli/proceed_prompt.h"
#include "cli/removal_plan.h"
#include "cli/console_progress.h"
#include "cli/console_language.h"
#include "cli/report_json.h"
#include "cli/scan_command.h"
#include "core/utils/file_size_formatter.h"
#include "domain/entities/clean_failure_text.h"
#include "platform/process/console_terminal.h"

namespace kelvane {

using Json = ReportJson;

// The arguments are copied because a span does not own what it views. The streams are kept as
// references, so they must outlive the command.
CleanCommand::CleanCommand(std::span<const std::string> args, JunkScannerFactory scanners, std::ostream& out,
                           std::ostream& err, std::istream& in)
    : _args(args.begin(), args.end()), _scanners(std::move(scanners)), _out(out), _err(err), _in(in) {}

// Order matters here: options are checked before any scanning, and the answer is taken before the
// first removal.
int CleanCommand::run() {
    auto options = CliOptions::parse(_args, _err);
    if (!options) return CliRunner::kExitUsage;
    auto scanners = resolveJunkScanners(options->categories, _scanners, _err);
    ScanResult found = scanJunk(scanners, _err);
    if (options->plan) {
        // Every item of the chosen categories, as the page pre-ticks them.
        RemovalPlan plan{"clean", {}};
        for (const auto& category : found) {
            for (const JunkItem& item : category.items) {
                // Stays empty for a virtual item, and for a file that has vanished since the scan.
                // ApplyCommand::checkEntry compares the time only when the plan holds one.
                std::optional<std::int64_t> modified;
                if (!item.isVirtual)
                    if (auto now = entryNow(item.path)) modified = now->modifiedMs();
                // Filled by position, so the values must follow the field order of PlanEntry.
                // Size, time and identity are what a later apply compares with the disk to refuse
                // a file that was changed or replaced.
                plan.entries.push_back({"junk",
                                        category.id,
                                        item.path,
                                        item.size,
                                        modified,
                                        RemovalPlan::actionFor("junk", category.id),
                                        "junk: " + category.id,
                                        {},
                                        "",
                                        {},
                                        item.identity});
            }
        }
        if (options->json) {
            _out << ScanCommand::jsonReport(found) << '\n';
        } else {
            ScanCommand::textReport(found, _out);
        }
        _out.flush();
        return writePlan(plan, *options->plan, options->json, _out, _err);
    }
    // With --json the dialogue goes to standard error, so standard output
    // holds nothing but the one JSON document.
    std::ostream& dialogue = options->json ? _err : _out;
    // With --yes the condition short-circuits, so nothing is asked and the input stream is not
    // read.
    if (!options->yes && !_confirm(found, dialogue)) {
        dialogue << consoleText("console.aborted") << '\n';
        dialogue.flush();
        return CliRunner::kExitDeclined;
    }
    CleanResult cleaned;
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    // Ctrl+C ends the clean after the file at hand; what went before it is
    // reported, and a category not begun gets no result.
    runInterruptible([&](std::stop_token stop) {
        for (const auto& category : found) {
            if (category.items.empty()) continue;
            // Checked before each category that has items. If a stop comes during the second of
            // three categories holding 10, 5 and 8 items, the third is listed with 8 untried.
            if (stop.stop_requested()) {
                // Reported as not tried, so nothing it held goes unmentioned.
                CleanReport untouched;
                untouched.partial = true;
                untouched.itemsUntried = static_cast<std::int64_t>(category.items.size());
                cleaned.push_back({category.id, untouched});
                continue;
            }
            // The scan result carries ids, not scanners, so the scanner is found again by id. The
            // dereference below relies on every scanned category having come from this same list.
            auto scanner = std::find_if(scanners.begin(), scanners.end(),
                                        [&](const auto& s) { return cliId(s->type()) == category.id; });
            // The callback holds the category and the progress line by reference, so this control
            // is valid only within the current iteration.
            const RemovalControl control{
                stop, [&](const RemovalProgress& p) {
                    // The line shows ten times a second at most; making its
                    // text for every file would cost more than the removal.
                    if (p.done % 256 != 0 && p.done != p.total) return;
                    // With 600 items, for example, the counts 256, 512 and 600 pass the check
                    // above; the last one passes because it equals the total.
                    progress.show(consoleText("console.clean.progress",
                                              {{"id", category.id},
                                               {"done", groupedNumber(p.done)},
                                               {"total", groupedNumber(p.total)},
                                               {"bytesDone", FileSizeFormatter::format(p.bytesDone)},
                                               {"bytesTotal", FileSizeFormatter::format(p.bytesTotal)}}));
                }};
            try {
                cleaned.push_back({category.id, (*scanner)->clean(category.items, control)});
            } catch (const std::exception& e) {
                // An unexpected fault in one category leaves the others to run;
                // the category gets no result, so nothing claims it was cleaned.
                _err << consoleText("console.clean.failed", {{"id", category.id}, {"error", e.what()}}) << '\n';
            }
        }
    });
    // The progress line shares the error stream with the messages below, so it is erased before
    // they are written.
    progress.erase();
    // A stop that came after the last file left nothing undone.
    const bool partial = std::any_of(cleaned.begin(), cleaned.end(), [](const auto& c) { return c.report.partial; });
    if (partial) _err << consoleText("console.interrupted.removed") << '\n';
    printReport(
        _out, _err, false, options->json, [&] { return jsonReport(cleaned, partial); },
        [&](std::ostream& out) { textReport(cleaned, out); });
    return partial ? CliRunner::kExitInterrupted : CliRunner::kExitOk;
}

void CleanCommand::textReport(const CleanResult& result, std::ostream& out) {
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        const CleanReport& r = category.report;
        // The wording follows the untried count, not the partial flag: 3 items removed with 5
        // untried gives the stopped line.
        out << consoleText(
                   r.itemsUntried ? "console.clean.line-stopped" : "console.clean.line",
                   {{"id", category.id},
                    {"n", groupedNumber(r.itemsDeleted)},
                    {"size", FileSizeFormatter::format(r.bytesFreed)},
                    {"failures", consoleCount("console.count.failures", static_cast<long long>(r.failures.size()))},
                    {"untried", groupedNumber(r.itemsUntried)}})
            << '\n';
        // The totals add up only what was removed; failures and untried items appear on the
        // category lines alone.
        items += r.itemsDeleted;
        bytes += r.bytesFreed;
    }
    out << "---\n";
    out << consoleText("console.clean.total", {{"n", groupedNumber(items)}, {"size", FileSizeFormatter::format(bytes)}})
        << '\n';
}

std::string CleanCommand::jsonReport(const CleanResult& result, bool partial) {
    Json report = reportHead("clean");
    if (partial) report["partial"] = true;
    // Created as an object up front, so a clean without results still yields an object. Empty
    // categories and those whose clean threw have no key here.
    Json results = Json::object();
    const AppLocalizations& texts = consoleWords();
    for (const auto& category : result) {
        Json failures = Json::array();
        for (const CleanFailure& f : category.report.failures) {
            Json failure;
            failure["path"] = f.path;
            // The outcome is an identifier, while the reason is text in the console's language.
            failure["outcome"] = removalOutcomeId(f.outcome);
            failure["reason"] = cleanFailureText(f, texts);
            failures.push_back(std::move(failure));
        }
        Json entry;
        entry["itemsDeleted"] = category.report.itemsDeleted;
        entry["bytesFreed"] = category.report.bytesFreed;
        // Written only when it is not zero, so a reader must take a missing key as none untried.
        if (category.report.itemsUntried) entry["itemsUntried"] = category.report.itemsUntried;
        entry["failures"] = std::move(failures);
        results[category.id] = std::move(entry);
    }
    report["results"] = std::move(results);
    addHeldBack(report);
    return dumpReport(report);
}

bool CleanCommand::_confirm(const ScanResult& result, std::ostream& sink) {
    std::int64_t items = 0, bytes = 0;
    for (const auto& category : result) {
        items += static_cast<std::int64_t>(category.items.size());
        bytes += totalBytes(category.items);
    }
    // The file categories delete for good, the bin is emptied and the
    // resolver cache flushed: nothing a clean removes comes back.
    sink << consoleText("console.clean.confirm",
                        {{"n", groupedNumber(items)}, {"size", FileSizeFormatter::format(bytes)}})
         << '\n';
    // The answer comes from the input stream whichever stream carried the question.
    return askToProceed(_in, sink);
}

}  // namespace kelvane
