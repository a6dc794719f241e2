/*
 * Restores the items or runs named on the command line and reports what became of each. run() asks
 * for consent, lets the restore service work inside an interruptible section, then derives the
 * closing message and the exit code from one tally of the results. jsonReport makes the same tally
 * for itself, so it needs nothing but the results.
 */
#include "cli/restore_command.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/command_args.h"
#include "cli/cli_runner.h"
#include "cli/console_progress.h"
#include "cli/console_language.h"
#include "cli/history_command.h"
#include "cli/proceed_prompt.h"
#include "platform/process/console_terminal.h"

namespace kelvane {
namespace {

// Restored, not restored, never removed (passed over) and not tried (a stop
// came first): what the report counts. What an earlier restore put back
// counts as none of them.
struct Counts {
    std::size_t restored = 0, failed = 0, skipped = 0, untried = 0;

    // Each comparison adds 0 or 1. An outcome that matches none of the four tests changes no
    // count, so the four need not add up to the number of results.
    explicit Counts(const std::vector<RestoreResult>& results) {
        for (const RestoreResult& r : results) {
            restored += r.outcome == RestoreOutcome::restored;
            failed += restoreFailed(r.outcome);
            skipped += r.outcome == RestoreOutcome::notRemoved;
            untried += r.outcome == RestoreOutcome::notTried;
        }
    }

    // A stop takes precedence, then skipped items choose the longer wording. With 3 untried and 0
    // skipped the key is "restoreStop.report"; with 0 untried and 2 skipped it is
    // "restore.report-skipped".
    const char* reportKey() const {
        if (untried > 0) return skipped > 0 ? "restoreStop.reportSkipped" : "restoreStop.report";
        return skipped > 0 ? "restore.report-skipped" : "history.report";
    }
};

}  // namespace

RestoreCommand::RestoreCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                               std::istream& in)
    : _args(args.begin(), args.end()), _out(out), _err(err), _in(in) {}

int RestoreCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json", "--yes", "-y"}, {}, _err);
    if (!args) return 64;
    if (args->words.empty()) return usageError(_err, consoleText("console.restore.needs-ids"));
    const bool json = args->has("--json");
    // With --json the question and its answers go to the error stream, which leaves the output
    // stream to the JSON document.
    std::ostream& dialogue = json ? _err : _out;
    if (!args->has("--yes") && !args->has("-y")) {
        // The number is that of the words typed; a run id counts as one here, however many items
        // it covers.
        dialogue << consoleText("console.restore.confirm", {{"n", groupedNumber(args->words.size())}}) << '\n';
        if (!askToProceed(_in, dialogue)) {
            dialogue << consoleText("console.aborted") << '\n';
            dialogue.flush();
            // Leaves before the service exists, so a refusal has restored nothing.
            return 1;
        }
    }
    // Ctrl+C ends it after the item at hand; what it never tried comes back
    // not tried. A stop after the last item left nothing undone.
    std::vector<RestoreResult> results;
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    runInterruptible([&](std::stop_token stop) {
        RestoreService service(consoleHistory());
        // The callback holds a reference to progress, which is declared outside the section and so
        // outlives the service.
        service.onProgress([&progress](std::size_t done, std::size_t total) {
            progress.show(
                consoleText("console.restore.progress", {{"done", groupedNumber(static_cast<std::int64_t>(done))},
                                                         {"total", groupedNumber(static_cast<std::int64_t>(total))}}));
        });
        // Assigned to the outer variable so that the results survive the section. Whether it was
        // interrupted is judged later by the untried count, not by what runInterruptible returns.
        results = service.restore(args->words, stop);
    });
    progress.erase();
    const AppLocalizations& texts = consoleWords();
    const Counts counts(results);
    if (counts.untried > 0) _err << consoleText("console.interrupted.restored") << '\n';
    printReport(
        _out, _err, false, json, [&] { return jsonReport(results); },
        [&](std::ostream& out) {
            // What a stop came before is counted, not listed: after a stop
            // early in a long restore the list would be all of them.
            for (const RestoreResult& r : results) {
                if (r.outcome == RestoreOutcome::notTried) continue;
                // An empty path or detail is dropped together with its spacing or brackets, so the
                // line has no gaps or empty "()".
                out << r.item << "  " << (r.path.empty() ? "" : r.path + "  ")
                    << texts.t("restore." + std::string(restoreOutcomeId(r.outcome)))
                    << (r.detail.empty() ? "" : " (" + r.detail + ")") << '\n';
            }
            out << texts.t(counts.reportKey(), {{"restored", groupedNumber(counts.restored)},
                                                {"failed", groupedNumber(counts.failed)},
                                                {"skipped", groupedNumber(counts.skipped)},
                                                {"untried", groupedNumber(counts.untried)}})
                << '\n';
        });
    // Tested before the failures: with 2 failed and 1 untried the exit code is the interrupted
    // one, not 2. Skipped items alone still give 0.
    if (counts.untried > 0) return CliRunner::kExitInterrupted;
    return counts.failed == 0 ? 0 : 2;
}

std::string RestoreCommand::jsonReport(const std::vector<RestoreResult>& results) {
    nlohmann::ordered_json j;
    j["results"] = nlohmann::ordered_json::array();
    for (const RestoreResult& r : results) {
        nlohmann::ordered_json one{{"id", r.item}, {"path", r.path}, {"outcome", restoreOutcomeId(r.outcome)}};
        if (!r.detail.empty()) one["detail"] = r.detail;
        j["results"].push_back(std::move(one));
    }
    const Counts counts(results);
    j["restored"] = counts.restored;
    j["notRestored"] = counts.failed;
    j["skipped"] = counts.skipped;
    // These two keys appear only after a stop that left items untried; a reader must take their
    // absence as a finished run.
    if (counts.untried > 0) {
        j["partial"] = true;
        j["notTried"] = counts.untried;
    }
    // Invalid UTF-8 in a path or detail is replaced, since the library's default handler would
    // throw and lose the report.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace kelvane
