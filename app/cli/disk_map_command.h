#pragma once

#include "domain/entities/scan_gaps.h"

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "domain/entities/disk_node.h"

namespace kelvane {

// `diskmap`: folder sizes below one root, largest first, the smaller rest of
// each folder folded into one line.
class DiskMapCommand {
public:
    DiskMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    // `top` children per folder; the rest are counted, not listed.
    static void textReport(const DiskNode& root, std::size_t top, std::ostream& out);
    static std::string jsonReport(const DiskNode& root, std::size_t top, const ScanGaps& gaps);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
