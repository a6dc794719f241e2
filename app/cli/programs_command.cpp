/*
 * Lists the installed programs as a text table or a JSON report. run() checks the arguments, reads
 * the programs from the repository, passes them through filterAndSort and hands the result to the
 * two formatters. Both formatters keep the order they are given, so sorting has to happen first.
 * Missing values show as "-" in the table and as null in JSON.
 */
#include "cli/programs_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/command_args.h"
#include "cli/console_language.h"
#include "cli/console_progress.h"
#include "cli/report_json.h"
#include "cli/text_table.h"
#include "core/utils/ascii_text.h"
#include "core/utils/file_size_formatter.h"
#include "data/repositories/installed_programs_repository.h"

namespace kelvane {
namespace {

// An unknown size becomes -1, below a real size of 0, so the descending sort puts it last: 0,
// unknown, 500 comes out as 500, 0, unknown.
std::int64_t sizeKey(const InstalledProgram& p) { return p.sizeBytes().value_or(-1); }
// The count starts at 1 January 1970, so a missing date, as -1, sorts after dates from then on.
std::int64_t dateKey(const InstalledProgram& p) {
    auto date = p.installDateTime();
    return date ? date->time_since_epoch().count() : -1;
}

std::string installedText(const InstalledProgram& p) {
    auto date = p.installDateTime();
    if (!date) return "-";
    std::chrono::year_month_day ymd{*date};
    // A four-digit year needs 11 bytes with the terminator, as in "2024-03-07"; snprintf cuts off
    // anything beyond the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

template <typename T>
ReportJson orNull(const std::optional<T>& value) {
    return value ? ReportJson(*value) : ReportJson(nullptr);
}

}  // namespace

std::vector<InstalledProgram> ProgramsCommand::filterAndSort(std::vector<InstalledProgram> programs,
                                                             const std::string& query, const std::string& sort) {
    // A blank query keeps the whole list. Only ASCII letters are folded: "  PDF " becomes "pdf"
    // and finds "My Pdf Viewer", while other letters must match exactly.
    std::string q = toLowerAscii(trimAscii(query));
    if (!q.empty()) {
        std::erase_if(programs, [&](const InstalledProgram& p) {
            bool byName = toLowerAscii(p.name).find(q) != std::string::npos;
            bool byPublisher = p.publisher && toLowerAscii(*p.publisher).find(q) != std::string::npos;
            return !byName && !byPublisher;
        });
    }
    auto by = [&](auto key, bool descending) {
        // Descending order swaps the operands instead of negating the result, so equal keys still
        // compare as equal and stay in their incoming order.
        std::stable_sort(programs.begin(), programs.end(),
                         [&](const auto& a, const auto& b) { return descending ? key(b) < key(a) : key(a) < key(b); });
    };
    // Size and date run downwards; publisher and name run upwards, so a missing publisher,
    // compared as empty text, comes first. Any other word falls through to the name order.
    if (sort == "size") {
        by(sizeKey, true);
    } else if (sort == "date") {
        by(dateKey, true);
    } else if (sort == "publisher") {
        by([](const InstalledProgram& p) { return p.publisher.value_or(""); }, false);
    } else {
        by([](const InstalledProgram& p) { return toLowerAscii(p.name); }, false);
    }
    return programs;
}

ProgramsCommand::ProgramsCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

int ProgramsCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--query", "--sort"}, _err);
    if (!args) return 64;
    if (!args->words.empty())
        return usageError(
            _err, consoleText("console.takes-no-folder", {{"command", "programs"}, {"word", args->words.front()}}));
    std::string sort = args->value("--sort").value_or("name");
    // filterAndSort would quietly sort an unknown word by name, so it has to be refused here,
    // before the programs are read.
    if (sort != "name" && sort != "size" && sort != "date" && sort != "publisher")
        return usageError(_err, consoleText("console.programs.unknown-sort", {{"sort", sort}}));
    auto programs =
        filterAndSort(InstalledProgramsRepository().build().programs(), args->value("--query").value_or(""), sort);
    printReport(
        _out, _err, false, args->has("--json"), [&] { return jsonReport(programs, sort); },
        [&](std::ostream& out) { textReport(programs, out); });
    return 0;
}

void ProgramsCommand::textReport(const std::vector<InstalledProgram>& programs, std::ostream& out) {
    // An empty list prints no header row, only the separator and a total of zero.
    if (!programs.empty()) {
        using A = TextTable::Align;
        TextTable table({A::right, A::left, A::left, A::left, A::left});
        table.addRow({consoleText("console.table.size"), consoleText("console.table.installed"),
                      consoleText("console.table.version"), consoleText("console.table.publisher"),
                      consoleText("console.table.name")});
        for (const InstalledProgram& p : programs) {
            auto size = p.sizeBytes();
            // A known size of 0 is still formatted; only a missing one becomes "-". An empty
            // publisher is shown like a missing one.
            table.addRow({size ? FileSizeFormatter::format(*size) : "-", installedText(p),
                          p.displayVersion.value_or("-"), p.publisher && !p.publisher->empty() ? *p.publisher : "-",
                          p.name});
        }
        table.print(out);
    }
    out << "---\n";
    out << consoleText("console.programs.total", {{"n", groupedNumber(programs.size())}}) << '\n';
}

std::string ProgramsCommand::jsonReport(const std::vector<InstalledProgram>& programs, const std::string& sort) {
    ReportJson report = reportHead("programs");
    report["sort"] = sort;
    report["count"] = programs.size();
    report["programs"] = reportList(programs, [](const InstalledProgram& p) {
        ReportJson entry;
        entry["name"] = p.name;
        entry["publisher"] = orNull(p.publisher);
        entry["version"] = orNull(p.displayVersion);
        // The date goes out as stored, not in the table's year-month-day form.
        entry["installDate"] = orNull(p.installDate);
        entry["sizeBytes"] = orNull(p.sizeBytes());
        entry["installLocation"] = orNull(p.installLocation);
        entry["uninstallString"] = orNull(p.uninstallString);
        entry["keyPath"] = p.keyPath;
        return entry;
    });
    return dumpReport(report);
}

}  // namespace kelvane
