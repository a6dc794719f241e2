#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/junk_scan.h"

namespace kelvane {

// `clean`: the junk categories asked for, scanned and, once confirmed,
// removed; or, with --plan, written to a plan file and left alone.
class CleanCommand {
public:
    CleanCommand(std::span<const std::string> args, JunkScannerFactory scanners, std::ostream& out, std::ostream& err,
                 std::istream& in);

    int run();

    // Per category and in total, failures counted but not listed.
    static void textReport(const CleanResult& result, std::ostream& out);
    // `partial`: Ctrl+C stopped the clean before every item was handled.
    static std::string jsonReport(const CleanResult& result, bool partial = false);

private:
    // The confirmation prompt, written to `sink`; true to go ahead.
    bool _confirm(const ScanResult& result, std::ostream& sink);

    std::vector<std::string> _args;
    JunkScannerFactory _scanners;
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
