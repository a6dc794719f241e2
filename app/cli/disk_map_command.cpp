/*
 * Measures one folder tree and prints it as an indented table or as JSON. run checks the arguments
 * before it builds the scanner, scans under runInterruptible, and then tests the outcomes in a
 * fixed order: interrupted, engine failure, missing folder, unreadable root, report. Both reports
 * walk the same DiskNode tree recursively and cut each child list with cutChildren, so they leave
 * out the same entries. The cut keeps the front of a list and therefore relies on children being
 * sorted largest first.
 */
#include "cli/disk_map_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/command_args.h"
#include "cli/console_language.h"
#include "cli/console_progress.h"
#include "cli/console_language.h"
#include "cli/report_json.h"
#include "cli/scan_gaps_report.h"
#include "cli/text_table.h"
#include "core/utils/file_size_formatter.h"
#include "platform/process/console_terminal.h"
#include "data/scanners/disk_treemap_scanner.h"

namespace kelvane {
namespace {

// Deep enough to see where the space goes, short enough to read in a console.
constexpr int kDefaultDepth = 2;
constexpr std::size_t kDefaultTop = 10;

// Takes a whole decimal number within inclusive bounds. from_chars skips no blanks and the end
// check refuses trailing text, so " 10" and "10x" both give nullopt; a number too large for long
// long is reported through ec.
std::optional<long long> parseCount(const std::string& text, long long lowest, long long highest) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return std::nullopt;
    return value;
}

std::string share(std::int64_t part, std::int64_t whole) {
    // An empty folder has size 0, which cannot serve as a divisor. Otherwise 512 of 2048 gives
    // "25.0%".
    if (whole <= 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return text;
}

// How a child list splits at `top`: the first `shown` are listed, the others survive as a count
// and a byte total.
struct Cut {
    std::size_t shown = 0;
    std::int64_t omittedCount = 0;
    std::int64_t omittedBytes = 0;
};

Cut cutChildren(const std::vector<DiskNode>& children, std::size_t top) {
    Cut cut;
    cut.shown = std::min(children.size(), top);
    // With 12 children and a top of 10 this adds up indexes 10 and 11. With 10 or fewer it does
    // not run and both totals stay 0.
    for (std::size_t i = cut.shown; i < children.size(); ++i) {
        ++cut.omittedCount;
        cut.omittedBytes += children[i].size;
    }
    return cut;
}

std::string nameOf(const DiskNode& node) {
    // A node with a nonzero `summarized` is labelled by that number in the console's language, not
    // by its name.
    if (!node.summarized) return node.name;
    return consoleText("diskmap.others", {{"n", std::to_string(node.summarized)}});
}

// Adds the node's row and then its subtree, depth first, so the rows of a folder follow directly
// below it. Shares are of the direct parent, not of the root: 1 GB in a 2 GB folder shows 50.0%
// however large the whole tree is.
void addRows(const DiskNode& node, std::int64_t parentSize, std::size_t top, int depth, TextTable& table) {
    // The root shows its full path; each level below indents the name by two more spaces, so depth
    // 2 has four.
    std::string label = depth == 0 ? node.path : std::string(2 * depth, ' ') + nameOf(node);
    table.addRow({FileSizeFormatter::format(node.size), share(node.size, parentSize), label});
    if (!node.children) return;
    Cut cut = cutChildren(*node.children, top);
    for (std::size_t i = 0; i < cut.shown; ++i) addRows((*node.children)[i], node.size, top, depth + 1, table);
    // Sits at the children's level and is measured against the same folder, so the listed rows and
    // this one together cover its children.
    if (cut.omittedCount) {
        table.addRow({FileSizeFormatter::format(cut.omittedBytes), share(cut.omittedBytes, node.size),
                      std::string(2 * (depth + 1), ' ') +
                          consoleText("console.diskmap.more", {{"n", groupedNumber(cut.omittedCount)}})});
    }
}

ReportJson nodeJson(const DiskNode& node, std::size_t top) {
    ReportJson json;
    json["name"] = nameOf(node);
    // Written only when nonzero, which lets a consumer recognise such a node without parsing its
    // translated name.
    if (node.summarized) json["summarized"] = node.summarized;
    json["path"] = node.path;
    json["size"] = node.size;
    json["humanSize"] = FileSizeFormatter::format(node.size);
    json["isDirectory"] = node.isDirectory;
    // null says the node carries no child list, while [] is a list without entries. The omitted
    // totals are written only beside a list.
    if (!node.children) {
        json["children"] = nullptr;
        return json;
    }
    Cut cut = cutChildren(*node.children, top);
    ReportJson children = ReportJson::array();
    for (std::size_t i = 0; i < cut.shown; ++i) children.push_back(nodeJson((*node.children)[i], top));
    json["children"] = std::move(children);
    json["omittedCount"] = cut.omittedCount;
    json["omittedBytes"] = cut.omittedBytes;
    return json;
}

}  // namespace

// The arguments are copied, so the caller's list need not outlive the command; the streams must.
DiskMapCommand::DiskMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
    : _args(args.begin(), args.end()), _out(out), _err(err) {}

int DiskMapCommand::run() {
    auto args = CommandArgs::parse(_args, {"--json"}, {"--depth", "--top", "--engine"}, _err);
    if (!args) return 64;
    if (args->words.size() != 1) return usageError(_err, consoleText("console.diskmap.one-folder"));
    const std::string& root = args->words.front();
    int depth = kDefaultDepth;
    std::size_t top = kDefaultTop;
    if (auto text = args->value("--depth")) {
        auto value = parseCount(*text, 1, 64);
        if (!value) return usageError(_err, consoleText("console.diskmap.invalid-depth", {{"text", *text}}));
        // The cast loses nothing, since parseCount has limited the value to 1 to 64.
        depth = static_cast<int>(*value);
    }
    if (auto text = args->value("--top")) {
        auto value = parseCount(*text, 1, 1000000);
        if (!value) return usageError(_err, consoleText("console.invalid-count-one", {{"text", *text}}));
        top = static_cast<std::size_t>(*value);
    }
    ScanEngine engine = ScanEngine::automatic;
    if (auto text = args->value("--engine")) {
        auto chosen = parseScanEngine(*text);
        if (!chosen) return usageError(_err, consoleText("engine.invalid", {{"engine", *text}}));
        engine = *chosen;
    }
    // Declared outside the work because the interrupt callback uses it from the watcher thread,
    // which runInterruptible joins before it returns.
    DiskTreemapScanner scanner(depth, platform::realFileSystem(), 0, engine);
    ConsoleProgress progress(_err, platform::standardErrorIsTerminal(), platform::terminalColumns());
    std::optional<DiskNode> tree;
    // The stop token is ignored: this scanner stops through cancel(), called by the second
    // function.
    bool partial = runInterruptible(
        [&](std::stop_token) {
            tree = scanner.scan(root, [&](const DiskScanProgress& p) {
                progress.show(consoleText("console.diskmap.progress", {{"entries", groupedNumber(p.entries)},
                                                                       {"bytes", FileSizeFormatter::format(p.bytes)},
                                                                       {"path", p.currentPath}}));
            });
        },
        [&] { scanner.cancel(); });
    // Comes before the messages below, which would otherwise start on the status line.
    progress.erase();
    if (partial) {
        // The engine keeps no half-built tree: there is nothing to show.
        _err << consoleText("console.diskmap.interrupted") << '\n';
        // A JSON consumer still gets one complete document, with a null tree, alongside exit code
        // 130.
        if (args->has("--json")) {
            ReportJson report = reportHead("diskmap");
            addGaps(report, {}, true);
            report["top"] = top;
            report["tree"] = nullptr;
            _out << dumpReport(report) << '\n';
            _out.flush();
        }
        return 130;
    }
    // Tested before the plain missing-tree case, or an engine failure would be reported as a
    // folder that does not exist.
    if (!tree && !scanner.engineError().empty()) {
        _err << "kelvane: " << consoleText("engine.mftFailed", {{"root", root}, {"reason", scanner.engineError()}})
             << '\n';
        return 69;
    }
    if (!tree) {
        _err << consoleText("console.no-such-folder", {{"root", root}}) << '\n';
        return 66;
    }
    const ScanGaps& gaps = scanner.gaps();
    // A tree can be present although its root was unreadable; its sizes would mislead, so no
    // report is printed.
    if (gaps.unreadableRoot) return refuseUnreadableRoot(*gaps.unreadableRoot, _err);
    // Written to err for both formats; the JSON report receives the gaps as well.
    warnGaps(gaps, _err);
    if (args->has("--json")) {
        _out << jsonReport(*tree, top, gaps) << '\n';
    } else {
        textReport(*tree, top, _out);
    }
    _out.flush();
    return 0;
}

void DiskMapCommand::textReport(const DiskNode& root, std::size_t top, std::ostream& out) {
    TextTable table({TextTable::Align::right, TextTable::Align::right, TextTable::Align::left});
    // The root is measured against itself, so its row reads 100.0%, or "-" when its size is 0.
    addRows(root, root.size, top, 0, table);
    table.print(out);
}

std::string DiskMapCommand::jsonReport(const DiskNode& root, std::size_t top, const ScanGaps& gaps) {
    ReportJson report = reportHead("diskmap");
    // run returns earlier after an interrupt, so the tree it passes here comes from a scan that
    // ran to its end.
    addGaps(report, gaps, false);
    report["top"] = top;
    report["tree"] = nodeJson(root, top);
    return dumpReport(report);
}

}  // namespace kelvane
