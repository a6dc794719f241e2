#pragma once

#include <optional>
#include <string>

#include "domain/entities/clean_report.h"

namespace kelvane {

// A residue clean's outcome: the common removal report plus where this
// clean's .reg backups went.
struct ResidueCleanReport : CleanReport {
    // Null when no registry key was selected or the backup session could not
    // be opened.
    std::optional<std::string> backupDir;

    static ResidueCleanReport empty() { return {}; }

    bool operator==(const ResidueCleanReport&) const = default;
};

}  // namespace kelvane
