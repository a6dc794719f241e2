/*
 * Runs the residue scanners one kind at a time, gathers their findings into one list and reports
 * it as text or JSON. run() settles the arguments first, builds the index of installed programs
 * once and hands it to the scanner of each chosen kind. Items and gaps live outside the
 * interruptible part, so what was found before a stop still reaches the report. Building a plan
 * comes last and is not reached after an interrupted scan.
 */
#include "cli/residue_command.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <ostream>
#include <string>

#include "cli/command_args.h"
#include "cli/console_language.h"
#include "cli/console_progress.h"
#include "cli/plan_writer.h"
#include "cli/report_json.h"
#include "cli/residue_scanners.h"
#include "cli/scan_gaps_report.h"
#include "core/utils/file_size_formatter.h"
#include "platform/process/console_terminal.h"
#include "data/repositories/installed_programs_repository.h"

namespace kelvane {
namespace {

// The words of --kind, in the order the kinds are scanned and listed.
const char* kindWord(ResidueKind kind) {
    switch (kind) {
        case ResidueKind::fileDir: return "files";
        case ResidueKind::registryKey: return "registry";
        case ResidueKind::deadShortcut: return "shortcuts";
    }
    // Reached for a value that matches no case above; a new kind needs its word here and a place
    // in the list of kinds in run().
    return "";
}

std::vector<std::string> evidenceWords(const ResidueItem& item) {
    std::vector<std::string> words;
    for (const Message& line : item.evidence) words.push_back(consoleText(line));
    return words;
}

// Text as long as the width or longer comes back whole, without a separating space. In the 11-wide
// kind column "files" gets six spaces and "shortcuts" two.
std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

ResidueCommand::ResidueCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

int ResidueCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--kind", "--plan", "--select"}, _err);
    if (!args) return 64;
    if (!args->words.empty())
        return usageError(
            _err, consoleText("console.takes-no-folder", {{"command", "residue"}, {"word", args->words.front()}}));
    std::vector<ResidueKind> kinds;
    const ResidueKind all[] = {ResidueKind::fileDir, ResidueKind::registryKey, ResidueKind::deadShortcut};
    if (auto list = args->value("--kind")) {
        // Each word must match a kind exactly, and one unknown word refuses the whole command
        // before anything is scanned. A kind named twice is kept once, so its items are not listed
        // twice.
        for (const std::string& word : splitList(*list)) {
            auto it = std::find_if(std::begin(all), std::end(all), [&](ResidueKind k) { return word == kindWord(k); });
            if (it == std::end(all))
                return usageError(_err, consoleText("console.residue.unknown-kind", {{"word", word}}));
            if (std::find(kinds.begin(), kinds.end(), *it) == kinds.end()) kinds.push_back(*it);
        }
        // Sorting by enumerator value makes the scan order independent of the order typed.
        std::sort(kinds.begin(), kinds.end());
    }
    // Covers both a missing --kind and a list that yields no words: all three kinds are scanned.
    if (kinds.empty()) kinds.assign(std::begin(all), std::end(all));
    bool planAll = false;
    if (auto select = args->value("--select")) {
        if (*select != "all") return usageError(_err, consoleText("console.unknown-selection", {{"text", *select}}));
        planAll = true;
    }

    // A fresh inventory: what was installed or removed a minute ago counts.
    InstalledProgramIndex index = InstalledProgramsRepository().build();
    std::vector<ResidueItem> items;
    ScanGaps gaps;
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    bool partial = runInterruptible([&](std::stop_token stop) {
        for (ResidueKind kind : kinds) {
            // This check ends the run between kinds; the same token goes to scan() so that a
            // scanner can stop within one.
            if (stop.stop_requested()) break;
            progress.show(consoleText("console.residue.progress",
                                      {{"kind", kindWord(kind)}, {"n", groupedNumber(items.size())}}));
            // A scanner that throws costs its own kind, not the run: the error is printed and the
            // loop goes on. Items it had already reported stay in the list.
            try {
                std::unique_ptr<ResidueScanner> scanner = makeResidueScanner(kind);
                scanner->scan(
                    index,
                    [&](const ResidueItem& item) {
                        items.push_back(item);
                        progress.show(consoleText(
                            "console.residue.progress-path",
                            {{"kind", kindWord(kind)}, {"n", groupedNumber(items.size())}, {"path", item.path}}));
                    },
                    stop);
                gaps.unreadableFolders += scanner->unreadableFolders();
            } catch (const std::exception& e) {
                progress.erase();
                _err << consoleText("console.residue.failed", {{"kind", kindWord(kind)}, {"error", e.what()}}) << '\n';
            }
        }
    });
    // Progress and the messages that follow share the error stream, so the progress line has to go
    // before the warnings are written.
    progress.erase();
    warnGaps(gaps, _err);
    printReport(
        _out, _err, partial, args->has("--json"), [&] { return jsonReport(items, partial, gaps); },
        [&](std::ostream& out) { textReport(items, out); });
    if (partial) return reportInterrupted(_err, args->value("--plan"));
    if (auto file = args->value("--plan")) {
        // What the page pre-ticks: high confidence only, unless all is asked for.
        RemovalPlan plan{"residue", {}};
        for (const ResidueItem& item : items) {
            // Without --select all, two high-confidence items and three others give a plan of two
            // entries, though the report above listed all five.
            if (item.confidence != ResidueConfidence::high && !planAll) continue;
            std::string kind = toString(item.kind);
            std::optional<std::int64_t> modified;
            // The modification time is read again from disk, and for shortcuts alone. Other kinds,
            // and a shortcut whose entry cannot be read now, leave it empty.
            if (item.kind == ResidueKind::deadShortcut)
                if (auto now = entryNow(item.path)) modified = now->modifiedMs();
            // The fields are filled by position, so this order must follow the declaration of the
            // plan entry. The reason and evidence are stored as rendered text, in the console's
            // language at the time of writing.
            plan.entries.push_back({"residue",
                                    kind,
                                    item.path,
                                    item.size,
                                    modified,
                                    RemovalPlan::actionFor("residue", kind),
                                    consoleText(item.reason),
                                    evidenceWords(item),
                                    "",
                                    {},
                                    item.identity});
        }
        return writePlan(plan, *file, args->has("--json"), _out, _err);
    }
    return 0;
}

void ResidueCommand::textReport(const std::vector<ResidueItem>& items, std::ostream& out) {
    std::int64_t bytes = 0, high = 0;
    for (const ResidueItem& item : items) {
        std::string size = FileSizeFormatter::format(item.size);
        // Sizes are right-aligned in ten columns: a six-character size gets four spaces in front.
        // The test before the subtraction matters because the lengths are unsigned, and a longer
        // size would wrap round to a huge count.
        out << "  " << padRight(toString(item.confidence), 8) << padRight(kindWord(item.kind), 11)
            << std::string(size.size() < 10 ? 10 - size.size() : 0, ' ') << size << "  " << item.path << '\n';
        out << std::string(12, ' ') << consoleText(item.reason) << '\n';
        for (const Message& line : item.evidence) out << std::string(12, ' ') << "- " << consoleText(line) << '\n';
        bytes += item.size;
        if (item.confidence == ResidueConfidence::high) ++high;
    }
    out << "---\n";
    out << consoleText("console.residue.total", {{"n", groupedNumber(items.size())},
                                                 {"size", FileSizeFormatter::format(bytes)},
                                                 {"high", groupedNumber(high)}})
        << '\n';
}

std::string ResidueCommand::jsonReport(const std::vector<ResidueItem>& items, bool partial, const ScanGaps& gaps) {
    ReportJson report = reportHead("residue");
    addGaps(report, gaps, partial);
    addItems(report, items, [](const ResidueItem& item) {
        ReportJson entry;
        entry["kind"] = toString(item.kind);
        entry["confidence"] = toString(item.confidence);
        entry["path"] = item.path;
        entry["name"] = item.name;
        entry["size"] = item.size;
        entry["humanSize"] = FileSizeFormatter::format(item.size);
        // The message key goes out beside its rendered text, so a script can match on a value that
        // does not change with the console language.
        entry["reasonCode"] = item.reason.key;
        entry["reason"] = consoleText(item.reason);
        entry["evidence"] = evidenceWords(item);
        return entry;
    });
    // Must come after the scans, as run() does it, since it collects what they held back.
    addHeldBack(report);
    return dumpReport(report);
}

}  // namespace kelvane
