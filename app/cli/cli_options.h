#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

// Parsed options of `scan` and `clean`. An empty category list means all.
struct CliOptions {
    bool json = false;
    bool yes = false;
    std::vector<std::string> categories;
    // clean only: write the removal plan here instead of removing.
    std::optional<std::string> plan;

    // None for an unknown option, which is named on `err` above the help.
    static std::optional<CliOptions> parse(std::span<const std::string> args, std::ostream& err);
};

}  // namespace kelvane
