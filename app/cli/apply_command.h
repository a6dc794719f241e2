#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/removal_plan.h"
#include "domain/entities/clean_report.h"

namespace kelvane {

// `apply`: removes what a plan file lists, each entry only while the disk
// still holds what was planned, each the way its module removes it.
class ApplyCommand {
public:
    ApplyCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err, std::istream& in);

    int run();

    // A plan's entry as it stands on disk now: none when it may be removed,
    // otherwise why not.
    static std::optional<CleanFailure> checkEntry(const PlanEntry& entry);

private:
    std::vector<std::string> _args;
    std::ostream& _out;
    std::ostream& _err;
    std::istream& _in;
};

}  // namespace kelvane
