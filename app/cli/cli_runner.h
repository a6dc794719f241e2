#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/scanners/junk_scanner.h"

namespace kelvane {

// Parsed options of `scan` and `clean`. An empty category list means all.
struct CliOptions {
    bool json = false;
    bool yes = false;
    std::vector<std::string> categories;
    // clean only: write the removal plan here instead of removing.
    std::optional<std::string> plan;
};

// What one category's scan found, under its command-line id, in the order found.
struct CategoryItems {
    std::string id;
    std::vector<JunkItem> items;
};
// A scan's categories in the order they were first scanned.
using ScanResult = std::vector<CategoryItems>;

struct CategoryClean {
    std::string id;
    CleanReport report;
};
using CleanResult = std::vector<CategoryClean>;

// A fresh scanner of a category on this platform's real folders and services.
std::unique_ptr<JunkScanner> makeJunkScanner(JunkCategoryType type);

// Makes a fresh scanner of a category; tests hand in their own.
using JunkScannerFactory = std::function<std::unique_ptr<JunkScanner>(JunkCategoryType)>;

// The console side of the executable: the first argument picks a command,
// which runs to its end and yields the process exit code. Streams are
// injected so tests can run commands in-process.
class CliRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitDeclined = 1;
    static constexpr int kExitUsage = 64;

    // Without a factory the commands use the real scanners of this platform.
    CliRunner(std::ostream& out, std::ostream& err, std::istream& in, JunkScannerFactory scanners = {});

    // An exit code when `args` named a console command; nullopt for windowed mode.
    std::optional<int> tryRunCli(const std::vector<std::string>& args);

    static void _printHelp(std::ostream& sink);
    std::optional<CliOptions> _parseOptions(std::span<const std::string> args);
    int _runScan(std::span<const std::string> args);
    int _runClean(std::span<const std::string> args);

    // New scanners for `ids` (all six in category order when empty); unknown
    // ids are reported on standard error and left out.
    std::vector<std::unique_ptr<JunkScanner>> _resolveScanners(const std::vector<std::string>& ids);
    // Runs the scanners one after another. A scan that fails keeps what it
    // delivered so far; a category scanned twice keeps its first position
    // and its last items.
    ScanResult _scan(const std::vector<std::unique_ptr<JunkScanner>>& scanners);
    void _printText(const ScanResult& result);
    static std::string _jsonScanReport(const ScanResult& result);
    static std::string _jsonCleanReport(const CleanResult& result);
    void _printCleanText(const CleanResult& result);
    // The confirmation prompt, written to `sink`; true to go ahead.
    bool _confirm(const ScanResult& result, std::ostream& sink);

private:
    JunkScannerFactory _scanners;
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
