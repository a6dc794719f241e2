#pragma once

#include "domain/entities/scan_gaps.h"

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/ticked_group.h"

namespace kelvane {

// `dups`: groups of files with the same content below one or more folders,
// each copy ticked or kept by the keep rule.
class DuplicatesCommand {
public:
    DuplicatesCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    static void textReport(const std::vector<TickedGroup>& groups, const std::string& keep, std::ostream& out);
    static std::string jsonReport(const std::vector<TickedGroup>& groups, const std::string& keep, bool partial,
                                  const ScanGaps& gaps);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
