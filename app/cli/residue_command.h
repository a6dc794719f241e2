#pragma once

#include "domain/entities/scan_gaps.h"

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "domain/entities/residue_item.h"

namespace kelvane {

// `residue`: what uninstalled programs left behind in folders, the registry
// and shortcuts, graded by confidence; with --plan, what the page pre-ticks.
class ResidueCommand {
public:
    ResidueCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    int run();

    static void textReport(const std::vector<ResidueItem>& items, std::ostream& out);
    static std::string jsonReport(const std::vector<ResidueItem>& items, bool partial, const ScanGaps& gaps);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace kelvane
