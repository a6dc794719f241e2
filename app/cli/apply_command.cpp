#include "cli/apply_command.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <variant>

#include "cli/cli_runner.h"
#include "cli/command_args.h"
#include "cli/console_progress.h"
#include "cli/junk_scan.h"
#include "cli/proceed_prompt.h"
#include "cli/report_json.h"
#include "cli/residue_scanners.h"
#include "core/utils/file_size_formatter.h"
#include "cli/console_language.h"
#include "data/policy/safety_guard.h"
#include "data/repositories/installed_programs_repository.h"
#include "data/scanners/startup_item_scanner.h"
#include "data/services/removal_service.h"
#include "data/services/residue_cleaner_service.h"
#include "data/policy/keep_list.h"
#include "data/services/startup_approval_service.h"
#include "data/services/startup_cleaner_service.h"
#include "domain/entities/clean_failure_text.h"
#include "platform/process/console_terminal.h"

namespace kelvane {
namespace {

using platform::EntryType;

bool isVirtualJunk(const PlanEntry& e) {
    return e.module == "junk" && (e.kind == "recycle-bin" || e.kind == "dns-cache");
}

std::optional<ResidueKind> residueKind(std::string_view kind) {
    if (kind == "fileDir") return ResidueKind::fileDir;
    if (kind == "registryKey") return ResidueKind::registryKey;
    if (kind == "deadShortcut") return ResidueKind::deadShortcut;
    return std::nullopt;
}

// Whether `path` is `root` or lies inside it, by the Windows rules every
// removal is judged by, so "..", doubled separators and case cannot lead out.
bool isInside(const std::string& path, const std::string& root) {
    const std::string p = SafetyGuard::normalize(path), r = SafetyGuard::normalize(root);
    if (r.empty()) return false;
    if (p == r) return true;
    return p.size() > r.size() && p.starts_with(r) && (r.back() == '\\' || p[r.size()] == '\\');
}

// A refused entry as its module's removal would record it, or nothing where
// that removal records nothing: a virtual junk item, a junk file that
// vanished on its own, a startup item to be disabled (which removes nothing).
std::optional<HistoryEntry> refusalEntry(const PlanEntry& e, const CleanFailure& why) {
    if (isVirtualJunk(e) || (e.module == "junk" && why.outcome == RemovalOutcome::gone)) return std::nullopt;
    if (e.module == "startup" && e.action != RemovalPlan::deleteActionFor(e.kind)) return std::nullopt;
    HistoryEntry entry;
    entry.path = e.path;
    entry.size = e.size;
    entry.identity = e.identity;
    entry.outcome = why.outcome;
    entry.detail = why.detail;
    entry.method = e.module == "junk" ? HistoryMethod::permanent : HistoryMethod::recycleBin;
    if (e.module == "residue" && e.kind == "fileDir") entry.kind = HistoryKind::folder;
    if (e.module == "residue" && e.kind == "registryKey") {
        entry.kind = HistoryKind::registryKey;
        entry.method = HistoryMethod::registryExport;
    }
    if (e.module == "startup" && !e.kind.starts_with("startupFolder")) {
        entry.kind = HistoryKind::registryValue;
        entry.method = HistoryMethod::valueDelete;
    }
    return entry;
}

using RecordRefusal = std::function<void(const PlanEntry&, const CleanFailure&)>;

// What each module would offer now, asked once per module a plan names: a
// plan can only take away what a fresh scan still lists, never add to it.
class OfferedNow {
public:
    explicit OfferedNow(const RemovalPlan& plan) : _plan(plan) {}

    std::optional<CleanFailure> refuses(const PlanEntry& e) {
        const auto outside = [&e](std::string why) {
            return std::optional<CleanFailure>(CleanFailure{e.path, RemovalOutcome::unknownEntry, std::move(why)});
        };
        if (e.module == "large" || e.module == "dups") {
            if (e.module == "large" && _plan.minBytes && e.size < *_plan.minBytes)
                return outside(consoleText("console.apply.below-minimum"));
            // Inside as written and where it really lies: the search never
            // enters a link, so a link on the way leads out of what it offered.
            const std::string finalPath = platform::realFileSystem().inspect(e.path).finalPath;
            for (std::size_t i = 0; i < _plan.roots.size(); ++i)
                if (isInside(e.path, _plan.roots[i]) && isInside(finalPath, resolvedRoot(i))) return std::nullopt;
            return outside(consoleText("console.apply.outside-roots"));
        }
        if (e.module == "junk") {
            if (isVirtualJunk(e)) return std::nullopt;
            const auto type = *junkCategoryFromCliId(e.kind);
            if (!_junk.contains(type)) {
                auto& found = _junk[type];
                makeJunkScanner(type)->scan([&found](const JunkItem& item) { found[item.path] = item.identity; });
            }
            const auto& found = _junk[type];
            auto it = found.find(e.path);
            if (it == found.end()) return outside(consoleText("console.apply.not-junk-now", {{"kind", e.kind}}));
            if (e.identity.known() && it->second.known() && it->second != e.identity)
                return CleanFailure{e.path, RemovalOutcome::replaced, {}};
            return std::nullopt;
        }
        if (e.module == "residue") {
            const ResidueKind kind = *residueKind(e.kind);
            if (!_residue.contains(kind)) {
                auto& found = _residue[kind];
                if (!_index) _index = InstalledProgramsRepository().build();
                makeResidueScanner(kind)->scan(*_index, [&found](const ResidueItem& item) { found.insert(item.path); });
            }
            if (!_residue[kind].contains(e.path)) return outside(consoleText("console.apply.not-residue-now"));
            return std::nullopt;
        }
        return std::nullopt;  // startup: checked against a fresh scan when applied
    }

private:
    // Where the plan's i-th root really leads, looked up once.
    const std::string& resolvedRoot(std::size_t i) {
        if (_resolvedRoots.empty()) {
            for (const std::string& root : _plan.roots)
                _resolvedRoots.push_back(platform::realFileSystem().resolve(root).path.value_or(""));
        }
        return _resolvedRoots[i];
    }

    const RemovalPlan& _plan;
    std::vector<std::string> _resolvedRoots;
    std::map<JunkCategoryType, std::map<std::string, FileIdentity>> _junk;
    std::map<ResidueKind, std::set<std::string>> _residue;
    std::optional<InstalledProgramIndex> _index;
};

// Disables the planned startup items still listed with the command they had
// when planned, as the startup page disables them; an entry whose action is
// the delete action deletes its item instead.
CleanReport applyStartup(const std::vector<PlanEntry>& entries, const RecordRefusal& record) {
    // Ids name the value or shortcut itself; a fresh scan says whether it is
    // still there and still starts what was planned.
    std::map<std::string, StartupItem, std::less<>> now;
    StartupItemScanner().scan([&](const StartupItem& item) { now.emplace(item.id, item); });
    CleanReport report;
    std::vector<StartupItem> removable;
    std::vector<StartupItem> disabling;
    for (const PlanEntry& e : entries) {
        const auto refuse = [&](CleanFailure why) {
            record(e, why);
            report.failures.push_back(std::move(why));
        };
        const bool deletes = e.action == RemovalPlan::deleteActionFor(e.kind);
        std::vector<StartupItem>& chosen = deletes ? removable : disabling;
        auto it = now.find(e.path);
        if (it == now.end()) {
            refuse({e.path, RemovalOutcome::gone, {}});
        } else if (toString(it->second.source) != e.kind) {
            refuse({e.path, RemovalOutcome::unknownEntry,
                    consoleText("console.apply.startup-source", {{"kind", e.kind}})});
        } else if (!e.evidence.empty() && e.evidence.front() != it->second.command) {
            refuse({e.path, RemovalOutcome::changed, consoleText("console.apply.command-differs")});
        } else if (!deletes && !it->second.enabled) {
            refuse({e.path, RemovalOutcome::changed, consoleText("console.apply.already-disabled")});
        } else if (std::none_of(chosen.begin(), chosen.end(), [&](const StartupItem& r) { return r.id == e.path; })) {
            chosen.push_back(it->second);
        }
    }
    return report.combinedWith(StartupApprovalService::setEnabled(disabling, false))
        .combinedWith(StartupCleanerService::remove(removable));
}

}  // namespace

std::optional<CleanFailure> ApplyCommand::checkEntry(const PlanEntry& e) {
    const auto refuse = [&e](RemovalOutcome outcome, std::string detail = {}) {
        return std::optional<CleanFailure>(CleanFailure{e.path, outcome, std::move(detail)});
    };
    if (isVirtualJunk(e) || (e.module == "residue" && e.kind == "registryKey")) return std::nullopt;
    if (e.module == "startup") return std::nullopt;  // checked against a fresh scan when applied
    bool folder = e.module == "residue" && e.kind == "fileDir";
    if (e.module == "junk" && !junkCategoryFromCliId(e.kind))
        return refuse(RemovalOutcome::unknownEntry, consoleText("console.apply.junk-category", {{"kind", e.kind}}));
    if (e.module == "residue" && !residueKind(e.kind))
        return refuse(RemovalOutcome::unknownEntry, consoleText("console.apply.residue-kind", {{"kind", e.kind}}));
    if ((e.module == "large" || e.module == "dups") && e.kind != "file")
        return refuse(RemovalOutcome::unknownEntry, consoleText("console.apply.kind", {{"kind", e.kind}}));
    auto now = entryNow(e.path);
    if (!now) return refuse(RemovalOutcome::gone);
    if (e.identity.known() && now->identity != e.identity) return refuse(RemovalOutcome::replaced);
    if (now->type == EntryType::link) return refuse(RemovalOutcome::replaced, consoleText("console.apply.now-link"));
    if (folder)
        return now->type == EntryType::directory
                   ? std::nullopt
                   : refuse(RemovalOutcome::changed, consoleText("console.apply.not-folder"));
    if (now->type != EntryType::file) return refuse(RemovalOutcome::changed, consoleText("console.apply.not-file"));
    if (now->statError)
        return refuse(RemovalOutcome::osError, consoleText("console.apply.unreadable", {{"error", *now->statError}}));
    if (now->size != e.size || (e.modifiedMs && now->modifiedMs() != *e.modifiedMs))
        return refuse(RemovalOutcome::changed, consoleText("console.apply.differs"));
    return std::nullopt;
}

ApplyCommand::ApplyCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in)
    : _args(args.begin(), args.end()), _out(out), _err(err), _in(in) {}

int ApplyCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json", "--yes", "-y"}, {}, _err);
    if (!args) return 64;
    if (args->words.size() != 1) return usageError(_err, consoleText("console.apply.one-plan"));
    const std::string& file = args->words.front();
    bool json = args->has("--json");
    auto loaded = RemovalPlan::load(file);
    if (auto* error = std::get_if<PlanError>(&loaded)) {
        _err << error->message << '\n';
        return error->exitCode;
    }
    const RemovalPlan& plan = std::get<RemovalPlan>(loaded);

    std::int64_t bytes = 0, recycled = 0, permanent = 0, disabled = 0;
    for (const PlanEntry& e : plan.entries) {
        bytes += e.size;
        std::string action = e.action.empty() ? RemovalPlan::actionFor(e.module, e.kind) : e.action;
        (action == "recycleBin" ? recycled : action == "disable" ? disabled : permanent) += 1;
    }
    std::ostream& dialogue = json ? _err : _out;
    const AppLocalizations::Params summary{{"file", file},
                                           {"n", groupedNumber(static_cast<std::int64_t>(plan.entries.size()))},
                                           {"size", FileSizeFormatter::format(bytes)},
                                           {"recycled", groupedNumber(recycled)},
                                           {"permanent", groupedNumber(permanent)},
                                           {"disabled", consoleCount("console.count.startup-disabled", disabled)}};
    dialogue << consoleText(disabled > 0 ? "console.apply.summary-disabling" : "console.apply.summary", summary)
             << '\n';
    if (!args->has("--yes") && !args->has("-y") && !askToProceed(_in, dialogue)) {
        dialogue << consoleText("console.aborted") << '\n';
        dialogue.flush();
        return 1;
    }

    // Each entry is checked against the disk first; only those that still
    // match go to their module, in plan order within each module.
    CleanReport report;
    std::optional<std::string> backupDir;
    std::vector<PlanEntry> passed;
    OfferedNow offered(plan);
    // Held for the command: the list may be replaced while it runs.
    const std::shared_ptr<const KeepList> keep = KeepList::current();
    const MachinePolicy& policy = keep->policy();
    // What the checks refuse is recorded as the window's cleans record what
    // their removal refuses: in the run of the module's removal where this
    // command makes it (large files, duplicates), else in one run of the
    // module's own.
    std::optional<RemovalService> largeRemoval, dupsRemoval;
    for (const PlanEntry& e : plan.entries) {
        if (e.module == "large" && !largeRemoval)
            largeRemoval.emplace(RemovalModule::largeFiles, RemovalMethod::recycleBin);
        if (e.module == "dups" && !dupsRemoval)
            dupsRemoval.emplace(RemovalModule::duplicates, RemovalMethod::recycleBin);
    }
    std::map<std::string, HistoryRun> refusalRuns;
    const RecordRefusal record = [&](const PlanEntry& e, const CleanFailure& why) {
        std::optional<HistoryEntry> entry = refusalEntry(e, why);
        if (!entry) return;
        if (e.module == "large" && largeRemoval) return largeRemoval->history().record(std::move(*entry));
        if (e.module == "dups" && dupsRemoval) return dupsRemoval->history().record(std::move(*entry));
        refusalRuns.try_emplace(e.module, e.module).first->second.record(std::move(*entry));
    };
    const auto refuse = [&](const PlanEntry& e, CleanFailure why) {
        record(e, why);
        report.failures.push_back(std::move(why));
    };
    for (const PlanEntry& e : plan.entries) {
        if (policy.moduleOff(e.module) || (e.module == "junk" && policy.junkCategoriesOff.count(e.kind))) {
            refuse(e, {e.path, RemovalOutcome::heldByPolicy, {}});
        } else if (auto why = checkEntry(e)) {
            refuse(e, std::move(*why));
        } else if (auto outside = offered.refuses(e)) {
            refuse(e, std::move(*outside));
        } else {
            passed.push_back(e);
        }
    }

    std::map<JunkCategoryType, std::vector<JunkItem>> junk;
    std::vector<ResidueItem> residue;
    std::vector<PlanEntry> startup;
    std::vector<RemovalItem> large, dups;
    for (const PlanEntry& e : passed) {
        if (e.module == "junk") {
            auto type = *junkCategoryFromCliId(e.kind);
            junk[type].push_back({e.path, e.size, false, isVirtualJunk(e), std::nullopt, e.identity});
        } else if (e.module == "residue") {
            residue.push_back(
                {e.path, "", e.path, e.size, *residueKind(e.kind), ResidueConfidence::high, {}, {}, e.identity});
        } else if (e.module == "startup") {
            startup.push_back(e);
        } else if (e.module == "dups") {
            // The copies the plan keeps are its group: one of them must still
            // hold these very bytes, and a kept copy the plan also lists
            // (edited to list every copy) never counts as the one that stays.
            std::vector<ScannedPath> group{{e.path, e.identity}};
            for (const std::string& keep : e.keeps) group.push_back({keep, FileIdentity{}});
            dups.push_back({{e.path, e.identity}, e.size, std::move(group)});
        } else {
            large.push_back({{e.path, e.identity}, e.size, {}});
        }
    }
    // Ctrl+C ends it after the item at hand; a module not begun is left
    // whole, and the report says it is partial.
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    std::int64_t notBegun = 0;  // items of modules a stop came before
    runInterruptible([&](std::stop_token stop) {
        const auto control = [&](const std::string& module) {
            return RemovalControl{
                stop, [&progress, module](const RemovalProgress& p) {
                    if (p.done % 256 != 0 && p.done != p.total) return;
                    progress.show(consoleText("console.apply.progress",
                                              {{"module", module},
                                               {"done", groupedNumber(static_cast<std::int64_t>(p.done))},
                                               {"total", groupedNumber(static_cast<std::int64_t>(p.total))}}));
                }};
        };
        // Each module runs unless a stop came first; then its items count as untried.
        const auto unlessStopped = [&](std::size_t count, const std::function<void()>& run) {
            if (count == 0) return;
            if (stop.stop_requested()) {
                notBegun += static_cast<std::int64_t>(count);
            } else {
                run();
            }
        };
        unlessStopped(large.size(),
                      [&] { report = report.combinedWith(largeRemoval->remove(large, control("large"))); });
        unlessStopped(dups.size(), [&] { report = report.combinedWith(dupsRemoval->remove(dups, control("dups"))); });
        for (const auto& category : junk) {
            unlessStopped(category.second.size(), [&] {
                report = report.combinedWith(makeJunkScanner(category.first)
                                                 ->clean(category.second, control(std::string(cliId(category.first)))));
            });
        }
        unlessStopped(startup.size(), [&] { report = report.combinedWith(applyStartup(startup, record)); });
        unlessStopped(residue.size(), [&] {
            ResidueCleanReport cleaned =
                ResidueCleanerService::clean(residue, platform::regExeRunner(), control("residue"));
            report = report.combinedWith(cleaned);
            backupDir = cleaned.backupDir;
        });
    });
    progress.erase();
    // A stop that came after the last item left nothing undone.
    report.itemsUntried += notBegun;
    report.partial = report.itemsUntried > 0;
    if (report.partial) _err << consoleText("console.interrupted.removed") << '\n';

    const AppLocalizations& texts = consoleWords();
    if (json) {
        ReportJson out = reportHead("apply");
        if (report.partial) out["partial"] = true;
        out["plan"] = file;
        out["entries"] = plan.entries.size();
        out["itemsRemoved"] = report.itemsDeleted;
        out["bytesFreed"] = report.bytesFreed;
        // "bytesFreed" counts what left its place either way; these say how.
        out["bytesFreedForGood"] = report.bytesFreed - report.bytesRecycled;
        out["bytesRecycled"] = report.bytesRecycled;
        if (report.partial) out["itemsUntried"] = report.itemsUntried;
        out["backupDir"] = backupDir ? ReportJson(*backupDir) : ReportJson(nullptr);
        ReportJson failures = ReportJson::array();
        for (const CleanFailure& f : report.failures) {
            ReportJson failure;
            failure["path"] = f.path;
            failure["outcome"] = removalOutcomeId(f.outcome);
            failure["reason"] = cleanFailureText(f, texts);
            failures.push_back(std::move(failure));
        }
        out["failures"] = std::move(failures);
        _out << dumpReport(out) << '\n';
    } else {
        for (const CleanFailure& f : report.failures)
            _out << consoleText("console.apply.failed-item", {{"path", f.path}, {"reason", cleanFailureText(f, texts)}})
                 << '\n';
        if (backupDir) _out << consoleText("console.apply.backups", {{"folder", *backupDir}}) << '\n';
        _out << "---\n";
        _out << consoleText(report.partial ? "console.apply.total-stopped" : "console.apply.total",
                            {{"n", groupedNumber(report.itemsDeleted)},
                             {"freed", FileSizeFormatter::format(report.bytesFreed - report.bytesRecycled)},
                             {"recycled", FileSizeFormatter::format(report.bytesRecycled)},
                             {"failures",
                              consoleCount("console.count.failures", static_cast<long long>(report.failures.size()))},
                             {"untried", groupedNumber(report.itemsUntried)}})
             << '\n';
    }
    _out.flush();
    if (report.partial) return CliRunner::kExitInterrupted;
    return report.failures.empty() ? 0 : 2;
}

}  // namespace kelvane
