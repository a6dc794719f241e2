/*
 * Shows the recorded removals, grouped into runs, as text or JSON. run() checks the options, reads
 * the log once, builds the runs from its entries and restores, and then drops the runs that the
 * date or module filter excludes. Both report forms get the filtered runs together with the number
 * of log lines that were skipped. The log is only read here.
 */
#include "cli/history_command.h"

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/command_args.h"
#include "cli/console_progress.h"
#include "cli/console_language.h"
#include "core/utils/file_size_formatter.h"
#include "core/utils/local_time.h"
#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"

namespace kelvane {
namespace {

using Json = nlohmann::ordered_json;

// Checks the shape, not the calendar. The length test comes first so that positions 4 and 7 exist.
// The fixed width with leading zeros is what lets run() compare dates as plain text.
bool isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A time such as 2027-01-03 04:05:06 takes 19 characters and the terminator, which fits the 24
// bytes; snprintf would cut a longer text rather than write past the end.
std::string localTimeText(std::int64_t ms) {
    const LocalDateTime t = toLocalDateTime(ms);
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// What an item's line says of it now.
std::string stateText(const HistoryItem& item, const AppLocalizations& texts) {
    // The order of the tests matters. A restore comes after the removal that the entry records, so
    // it is looked at first; the method is asked about only once the outcome is known to be a
    // removal.
    if (item.restored()) return texts.t("history.itemRestored");
    if (item.entry.outcome != RemovalOutcome::removed)
        return texts.t("removal." + std::string(removalOutcomeId(item.entry.outcome)));
    if (item.entry.method == HistoryMethod::permanent) return texts.t("restore.permanent");
    return texts.t("history.itemRemoved");
}

}  // namespace

// Without an installed history each call makes a new object on the same file, so callers then
// share the file but not the object.
std::shared_ptr<RemovalHistory> consoleHistory() {
    if (auto installed = RemovalHistory::installed()) return installed;
    return std::make_shared<RemovalHistory>(joinPath(AppPaths::dataDir(), "history.jsonl"));
}

HistoryCommand::HistoryCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

// Returns 64 for bad arguments, 74 when the log cannot be read and 0 otherwise, also when no run
// passes the filters.
int HistoryCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--since", "--module"}, _err);
    if (!args) return 64;
    if (!args->words.empty()) return usageError(_err, "history takes no words: " + args->words.front());
    auto since = args->value("--since");
    if (since && !isDate(*since)) return usageError(_err, "--since takes a date: YYYY-MM-DD, e.g. 2027-01-03");
    auto module = args->value("--module");
    // The message below spells out the same ids, so a new module has to be added in both places.
    static const std::vector<std::string> kModules = {"junk", "residue", "large", "dups", "startup"};
    if (module && std::find(kModules.begin(), kModules.end(), *module) == kModules.end())
        return usageError(_err, "--module takes junk, residue, large, dups or startup: " + *module);

    // The log is held by value because the shared pointer may be the last owner of the history and
    // is gone after this statement.
    const HistoryLog log = consoleHistory()->read();
    if (log.error) {
        _err << "kelvane: " << consoleText("history.loadError", {{"error", *log.error}}) << '\n';
        return 74;
    }
    std::vector<HistoryRunView> runs = historyRuns(log.entries, log.restores);
    // Filters drop whole runs, not single items. The date test compares text, so it needs
    // formatLocalDate to give the same YYYY-MM-DD form; --since=2027-01-03 keeps a run of that day
    // and drops one of 2027-01-02.
    std::erase_if(runs, [&](const HistoryRunView& run) {
        return (since && formatLocalDate(run.timeMs) < *since) || (module && run.module != *module);
    });
    printReport(
        _out, _err, false, args->has("--json"), [&] { return jsonReport(runs, log.skippedLines); },
        [&](std::ostream& out) { textReport(runs, log.skippedLines, out); });
    return 0;
}

void HistoryCommand::textReport(const std::vector<HistoryRunView>& runs, std::int64_t skippedLines, std::ostream& out) {
    const AppLocalizations& texts = consoleWords();
    // Written before the test for an empty list, so skipped lines are mentioned even when there is
    // no run to show. The count belongs to the whole log, not to the filtered runs.
    if (skippedLines > 0) out << texts.t("history.skipped", {{"n", groupedNumber(skippedLines)}}) << '\n';
    if (runs.empty()) {
        out << texts.t("history.empty") << '\n';
        return;
    }
    for (const HistoryRunView& run : runs) {
        // The module id becomes part of a text key, so a new module needs its own history.module
        // text.
        out << localTimeText(run.timeMs) << "  " << run.id << "  " << texts.t("history.module." + run.module) << "  "
            << texts.t("history.runSummary", {{"n", groupedNumber(run.items.size())},
                                              {"size", FileSizeFormatter::format(run.bytes)},
                                              {"removed", groupedNumber(run.removed)},
                                              {"failed", groupedNumber(run.failed)},
                                              {"restored", groupedNumber(run.restored)}})
            << '\n';
        for (const HistoryItem& item : run.items) {
            out << "  " << item.entry.id() << "  " << item.entry.path << "  "
                << texts.t("history.method." + std::string(historyMethodId(item.entry.method))) << "  "
                << stateText(item, texts) << '\n';
        }
    }
}

std::string HistoryCommand::jsonReport(const std::vector<HistoryRunView>& runs, std::int64_t skippedLines) {
    Json j;
    // Set to an array up front, so that a history without runs gives [] and not a missing key.
    j["runs"] = Json::array();
    for (const HistoryRunView& run : runs) {
        // "items" is the number of items; the items themselves go under "entries".
        Json r{{"id", run.id},       {"module", run.module},   {"time", run.timeMs},   {"items", run.items.size()},
               {"bytes", run.bytes}, {"removed", run.removed}, {"failed", run.failed}, {"restored", run.restored}};
        r["entries"] = Json::array();
        for (const HistoryItem& item : run.items) {
            const HistoryEntry& e = item.entry;
            Json i{{"id", e.id()},   {"kind", historyKindId(e.kind)},       {"path", e.path},
                   {"size", e.size}, {"method", historyMethodId(e.method)}, {"outcome", removalOutcomeId(e.outcome)}};
            if (e.backup) i["backup"] = *e.backup;
            // An empty refusal means the item can be restored. Otherwise its id is written as the
            // reason, so "notRestorable" is present just when "restorable" is false.
            auto refusal = item.refusal();
            i["restorable"] = !refusal;
            if (refusal) i["notRestorable"] = restoreOutcomeId(*refusal);
            if (item.lastRestore) {
                i["restore"] = {{"time", item.lastRestore->timeMs},
                                {"outcome", restoreOutcomeId(item.lastRestore->outcome)}};
            }
            r["entries"].push_back(std::move(i));
        }
        j["runs"].push_back(std::move(r));
    }
    j["skippedLines"] = skippedLines;
    // The indent of -1 puts the whole report on one line. With the replace handler, bytes that are
    // not valid UTF-8, as a path might hold, become replacement characters; the default handler
    // would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kelvane
