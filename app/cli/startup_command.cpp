/*
 * Lists the startup items and, when asked, writes the selected ones to a plan. run() checks the
 * option pair, scans once, resolves the selection against that scan and only then prints, so a
 * mistyped id ends the command before any report or plan. The report shows every scanned item,
 * while the plan holds just the chosen ones.
 */
#include "cli/startup_command.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "cli/command_args.h"
#include "cli/console_language.h"
#include "cli/plan_writer.h"
#include "cli/console_progress.h"
#include "cli/report_json.h"
#include "cli/text_table.h"
#include "data/scanners/startup_item_scanner.h"

namespace kelvane {
namespace {

// Items from a startup folder are located by file, the others by registry key; a missing path
// gives an empty string.
std::string locationOf(const StartupItem& item) {
    return isStartupFolder(item.source) ? item.filePath.value_or("") : item.keyPath.value_or("");
}

std::vector<StartupItem> scanStartup() {
    std::vector<StartupItem> items;
    StartupItemScanner().scan([&](const StartupItem& item) { items.push_back(item); });
    return items;
}

}  // namespace

std::variant<std::vector<StartupItem>, std::string> StartupCommand::selectItems(const std::vector<StartupItem>& items,
                                                                                std::string_view select) {
    // "all" keeps the scan's order, whereas a list of ids gives the order in which they were
    // typed.
    if (select == "all") return items;
    std::vector<StartupItem> chosen;
    std::size_t at = 0;
    while (at <= select.size()) {
        std::string_view rest = select.substr(at);
        if (rest.empty()) break;
        // Skipping commas one at a time lets leading, doubled and trailing ones pass. A selection
        // that is empty or all commas returns an empty list, not an error.
        if (rest.front() == ',') {
            ++at;
            continue;
        }
        // Value names may hold commas, so the longest listed id that ends at
        // a comma or the end wins over splitting blindly.
        const StartupItem* match = nullptr;
        for (const StartupItem& item : items) {
            const std::string& id = item.id;
            // The order of the tests keeps the index in range: after starts_with, and with the
            // sizes unequal, rest is longer than the id. An empty id never fits, as rest is not
            // empty and does not start with a comma, so each match moves the position on.
            bool fits = rest.starts_with(id) && (rest.size() == id.size() || rest[id.size()] == ',');
            // With ids "a" and "a,b" listed, the selection "a,b" picks the second item. With "a,c"
            // the first fits up to the comma, and "c" is looked up on the next pass.
            if (fits && (!match || id.size() > match->id.size())) match = &item;
        }
        // The unknown word runs to the next comma, or to the end when find returns npos.
        if (!match) return std::string(rest.substr(0, rest.find(',')));
        // An id typed twice is kept once, at its first place.
        if (std::none_of(chosen.begin(), chosen.end(), [&](const StartupItem& c) { return c.id == match->id; }))
            chosen.push_back(*match);
        // Now at a comma or at the end, because the match was required to finish there; the next
        // pass skips the comma.
        at += match->id.size();
    }
    return chosen;
}

StartupCommand::StartupCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

int StartupCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--plan", "--select"}, _err);
    if (!args) return 64;
    if (!args->words.empty())
        return usageError(
            _err, consoleText("console.takes-no-folder", {{"command", "startup"}, {"word", args->words.front()}}));
    auto planFile = args->value("--plan");
    auto select = args->value("--select");
    // The two options are valid only together, and this is settled before the scan starts.
    if (planFile && !select) return usageError(_err, consoleText("console.startup.plan-needs-select"));
    if (select && !planFile) return usageError(_err, consoleText("console.startup.select-needs-plan"));

    std::vector<StartupItem> items = scanStartup();
    std::vector<StartupItem> chosen;
    if (select) {
        auto picked = selectItems(items, *select);
        if (auto* unknown = std::get_if<std::string>(&picked))
            return usageError(_err, consoleText("console.startup.unknown-item", {{"id", *unknown}}));
        chosen = std::get<std::vector<StartupItem>>(std::move(picked));
    }

    printReport(
        _out, _err, false, args->has("--json"), [&] { return jsonReport(items); },
        [&](std::ostream& out) { textReport(items, out); });
    if (!planFile) return 0;
    RemovalPlan plan{"startup", {}};
    for (const StartupItem& item : chosen) {
        // The item's id stands where residue plans put a path, with size 0 and no modification
        // time. The source word also decides, through actionFor, which action the plan records.
        std::string kind = toString(item.source);
        // The command rides along so apply can tell a value rewritten since.
        plan.entries.push_back({"startup",
                                kind,
                                item.id,
                                0,
                                std::nullopt,
                                RemovalPlan::actionFor("startup", kind),
                                item.name,
                                {item.command},
                                "",
                                {}});
    }
    return writePlan(plan, *planFile, args->has("--json"), _out, _err);
}

void StartupCommand::textReport(const std::vector<StartupItem>& items, std::ostream& out) {
    // With no items the table and its header row are left out, but the total line still appears.
    if (!items.empty()) {
        using A = TextTable::Align;
        TextTable table({A::left, A::left, A::left, A::left, A::left, A::left});
        table.addRow({consoleText("console.table.source"), consoleText("console.table.state"),
                      consoleText("console.table.name"), consoleText("console.table.command"),
                      consoleText("console.table.location"), consoleText("console.table.id")});
        for (const StartupItem& item : items) {
            // The dash for an empty command belongs to the table alone; the JSON report keeps the
            // empty string. The state words are fixed, unlike the headings, which follow the
            // console language.
            table.addRow({toString(item.source), item.enabled ? "enabled" : "disabled", item.name,
                          item.command.empty() ? "-" : item.command, locationOf(item), item.id});
        }
        table.print(out);
    }
    out << "---\n";
    out << consoleText("console.startup.total", {{"n", groupedNumber(items.size())}}) << '\n';
}

std::string StartupCommand::jsonReport(const std::vector<StartupItem>& items) {
    ReportJson report = reportHead("startup");
    report["count"] = items.size();
    report["items"] = reportList(items, [](const StartupItem& item) {
        ReportJson entry;
        entry["id"] = item.id;
        entry["source"] = toString(item.source);
        entry["name"] = item.name;
        entry["command"] = item.command;
        entry["location"] = locationOf(item);
        entry["machineWide"] = isMachineWide(item.source);
        entry["enabled"] = item.enabled;
        return entry;
    });
    // Comes after the scan in run(), so that entries held back during it are included.
    addHeldBack(report);
    return dumpReport(report);
}

}  // namespace kelvane
