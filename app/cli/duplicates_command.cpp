/*
 * Carries out a duplicate search from the command line and reports what it found. run() checks the
 * options and folders first, so a bad word or a missing folder ends the run before scanning
 * starts. During the scan each delivered group is turned into a ticked group and collected, and
 * both report forms and the plan read from that one list. A tick marks a path for removal and an
 * unticked path is a copy to keep. Files are not removed here: a plan only records what could be.
 */
#include "cli/duplicates_command.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "cli/command_args.h"
#include "cli/console_language.h"
#include "cli/console_progress.h"
#include "cli/plan_writer.h"
#include "cli/report_json.h"
#include "cli/scan_gaps_report.h"
#include "core/utils/file_size_formatter.h"
#include "platform/process/console_terminal.h"
#include "platform/files/file_system.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/services/hash_cache.h"

namespace kelvane {
namespace {

// The page's threshold.
constexpr std::int64_t kDefaultMinBytes = 1024 * 1024;

// Relies on ticked holding one flag per path, at the same index as group.paths; the loops below
// index both with one counter.
std::int64_t tickedCount(const TickedGroup& g) { return std::count(g.ticked.begin(), g.ticked.end(), true); }

}  // namespace

DuplicatesCommand::DuplicatesCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

// Returns 64 for bad arguments, 66 for a missing folder and 0 after a full report without a plan;
// the remaining exits pass on the code of the helper that wrote the message.
int DuplicatesCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--min", "--keep", "--plan"}, _err);
    if (!args) return 64;
    std::vector<std::string> roots;
    // A word may name several folders, so the two words D:\a;D:\b and E:\c give three roots.
    for (const std::string& word : args->words)
        for (std::string& root : splitList(word, ";")) roots.push_back(std::move(root));
    if (roots.empty()) return usageError(_err, consoleText("console.dups.folders"));
    std::int64_t minBytes = kDefaultMinBytes;
    if (auto text = args->value("--min")) {
        auto size = parseSize(*text);
        if (!size) return usageError(_err, consoleText("console.invalid-size", {{"text", *text}}));
        minBytes = *size;
    }
    std::string keep = args->value("--keep").value_or("first");
    // The rule is checked this early because the same text later goes to the tick step, into both
    // reports and into the reason of each plan entry.
    if (keep != "first" && keep != "oldest")
        return usageError(_err, consoleText("console.dups.unknown-keep", {{"keep", keep}}));
    // All roots are probed before the scan, so one missing folder refuses the whole run instead of
    // searching the others.
    for (const std::string& root : roots) {
        if (!platform::realFileSystem().probeDirectory(root).exists) {
            _err << consoleText("console.no-such-folder", {{"root", root}}) << '\n';
            return 66;
        }
    }

    std::vector<TickedGroup> groups;
    // Declared before the scanner, which is given its address: locals are destroyed in reverse
    // order, so the cache outlives the scanner.
    HashCache cache = HashCache::inDataDirectory();
    // This is a notice, not a refusal. The scan goes on with the same cache object.
    if (cache.leftAlone()) {
        _err << consoleText("console.dups.cache-left-alone", {{"path", cache.path()}}) << '\n';
    }
    DuplicateFileScanner scanner(minBytes, DuplicateFileScanner::kDefaultMaxFiles, platform::realFileSystem(),
                                 platform::realFileHasher(), 0, &cache);
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    std::optional<std::string> error;
    // The work runs in a lambda that captures by reference, so groups and error are filled in here
    // and read after the call. The stop token is handed to the scanner, and the result says
    // whether the search was cut short.
    bool partial = runInterruptible([&](std::stop_token stop) {
        error = scanner.scan(
            roots,
            [&](const DuplicateScanProgress& p) {
                progress.show(
                    consoleText("console.dups.progress", {{"indexed", groupedNumber(p.indexed)},
                                                          {"hashed", FileSizeFormatter::format(p.hashedBytes)},
                                                          {"groups", groupedNumber(p.groups)}}));
            },
            [&](const DuplicateGroup& group) { groups.push_back(TickedGroup::tick(group, keep)); }, stop);
    });
    // The progress line shares the error stream with the messages below, so it has to go before
    // they are written.
    progress.erase();
    // An error message does not end the run: groups delivered before the error are still reported.
    if (error) _err << consoleText("console.dups.failed", {{"error", *error}}) << '\n';
    const ScanGaps& gaps = scanner.gaps();
    // Comes before printReport, so a root that could not be read gives a refusal and not a report
    // with no groups, which would look like a search that found no duplicates.
    if (gaps.unreadableRoot) return refuseUnreadableRoot(*gaps.unreadableRoot, _err);
    warnGaps(gaps, _err);
    printReport(
        _out, _err, partial, args->has("--json"), [&] { return jsonReport(groups, keep, partial, gaps); },
        [&](std::ostream& out) { textReport(groups, keep, out); });
    // Placed after the report and before the plan: an interrupted search shows what it found but
    // writes no plan, even when --plan was given.
    if (partial) return reportInterrupted(_err, args->value("--plan"));
    if (auto file = args->value("--plan")) {
        RemovalPlan plan{"dups", {}, roots};
        for (const TickedGroup& g : groups) {
            // Gathered in a pass of its own because each entry carries all kept paths of its
            // group, also those that come later in the list. Paths a, b, c with only b kept give
            // two entries, for a and c, both with keeps {b}.
            std::vector<std::string> keeps;
            for (std::size_t i = 0; i < g.group.paths.size(); ++i)
                if (!g.ticked[i]) keeps.push_back(g.group.paths[i]);
            for (std::size_t i = 0; i < g.group.paths.size(); ++i) {
                if (!g.ticked[i]) continue;
                // The modification time is read now, while size and hash come from the scan. If
                // there is no entry at the path any more, the plan holds no time for it.
                auto now = entryNow(g.group.paths[i]);
                // The fields are filled by position, so their order must follow the entry type.
                // The identity list may be shorter than the path list; a path beyond its end gets
                // an empty FileIdentity.
                plan.entries.push_back({"dups",
                                        "file",
                                        g.group.paths[i],
                                        g.group.size,
                                        now ? std::optional(now->modifiedMs()) : std::nullopt,
                                        RemovalPlan::actionFor("dups", "file"),
                                        "duplicate (keep " + keep + ")",
                                        {},
                                        g.group.hash,
                                        keeps,
                                        i < g.group.identities.size() ? g.group.identities[i] : FileIdentity{}});
            }
        }
        return writePlan(plan, *file, args->has("--json"), _out, _err);
    }
    return 0;
}

// Numbers the groups from 1 in the order given and adds up the totals while printing, so the
// closing lines also appear, with zeros, when there are no groups.
void DuplicatesCommand::textReport(const std::vector<TickedGroup>& groups, const std::string& keep, std::ostream& out) {
    std::int64_t files = 0, reclaimable = 0, ticked = 0, tickedBytes = 0;
    std::size_t number = 0;
    for (const TickedGroup& g : groups) {
        out << consoleText("console.dups.group",
                           {{"n", groupedNumber(++number)},
                            {"count", groupedNumber(g.group.count())},
                            {"size", FileSizeFormatter::format(g.group.size)},
                            {"reclaimable", FileSizeFormatter::format(g.group.reclaimableBytes())},
                            {"hash", g.group.hash}})
            << '\n';
        for (std::size_t i = 0; i < g.group.paths.size(); ++i)
            out << consoleText(g.ticked[i] ? "console.dups.remove" : "console.dups.keep", {{"path", g.group.paths[i]}})
                << '\n';
        files += g.group.count();
        reclaimable += g.group.reclaimableBytes();
        ticked += tickedCount(g);
        // Files of a group share one size, so a product is enough: three copies of 10 bytes with
        // two ticked add 20. The reclaimable sum is taken from the group's own figure and does not
        // look at the ticks.
        tickedBytes += tickedCount(g) * g.group.size;
    }
    out << "---\n";
    out << consoleText("console.dups.total",
                       {{"groups", consoleCount("console.count.groups", static_cast<long long>(groups.size()))},
                        {"files", consoleCount("console.count.files", files)},
                        {"reclaimable", FileSizeFormatter::format(reclaimable)},
                        {"keep", keep},
                        {"ticked", consoleCount("console.count.files", ticked)},
                        {"tickedBytes", FileSizeFormatter::format(tickedBytes)}})
        << '\n';
}

// Gives the same totals as textReport, with raw byte counts beside the formatted sizes. The
// partial flag and the gaps go in near the top, so a reader can tell an incomplete result from a
// full one.
std::string DuplicatesCommand::jsonReport(const std::vector<TickedGroup>& groups, const std::string& keep, bool partial,
                                          const ScanGaps& gaps) {
    ReportJson report = reportHead("dups");
    addGaps(report, gaps, partial);
    report["keep"] = keep;
    std::int64_t files = 0, reclaimable = 0, ticked = 0, tickedBytes = 0;
    ReportJson list = ReportJson::array();
    for (const TickedGroup& g : groups) {
        ReportJson paths = ReportJson::array();
        for (std::size_t i = 0; i < g.group.paths.size(); ++i) {
            ReportJson file;
            file["path"] = g.group.paths[i];
            // The cast makes the value a plain bool, so the JSON shows true or false whatever type
            // the subscript yields.
            file["ticked"] = static_cast<bool>(g.ticked[i]);
            paths.push_back(std::move(file));
        }
        ReportJson entry;
        entry["hash"] = g.group.hash;
        entry["size"] = g.group.size;
        entry["humanSize"] = FileSizeFormatter::format(g.group.size);
        entry["count"] = g.group.count();
        entry["reclaimableBytes"] = g.group.reclaimableBytes();
        entry["files"] = std::move(paths);
        list.push_back(std::move(entry));
        files += g.group.count();
        reclaimable += g.group.reclaimableBytes();
        ticked += tickedCount(g);
        tickedBytes += tickedCount(g) * g.group.size;
    }
    ReportJson total;
    total["groups"] = groups.size();
    total["files"] = files;
    total["reclaimableBytes"] = reclaimable;
    total["humanSize"] = FileSizeFormatter::format(reclaimable);
    total["ticked"] = ticked;
    total["tickedBytes"] = tickedBytes;
    report["total"] = std::move(total);
    report["groups"] = std::move(list);
    addHeldBack(report);
    return dumpReport(report);
}

}  // namespace kelvane
