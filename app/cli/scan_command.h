#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/junk_scan.h"

namespace kelvane {

// `scan`: the junk categories asked for, scanned and reported; nothing is
// removed.
class ScanCommand {
public:
    ScanCommand(std::span<const std::string> args, JunkScannerFactory scanners, std::ostream& out, std::ostream& err);

    int run();

    // Per category and in total, for people.
    static void textReport(const ScanResult& result, std::ostream& out);
    // One JSON document with up to 20 sample items per category.
    static std::string jsonReport(const ScanResult& result);

private:
    std::vector<std::string> _args;
    JunkScannerFactory _scanners;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
