#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/services/removal_service.h"
#include "domain/entities/residue_clean_report.h"
#include "domain/entities/residue_item.h"
#include "platform/registry/reg_exe_runner.h"

namespace kelvane {

class OwnData;
class RegistryBackupService;

// Removes selected residue: folders and shortcuts go to the Recycle Bin after
// the file deletion guard; registry keys are deleted only when the registry
// guard accepts them and their .reg export is confirmed on disk. Nothing of
// Kelvane's own (OwnData) goes, whatever the item says. Items are handled one
// after another; each one not removed becomes a failure, nothing is retried
// and a failure stops nothing. A stop request ends the clean after the item at
// hand: the rest are counted untried, never failed.
class ResidueCleanerService {
public:
    static ResidueCleanReport clean(const std::vector<ResidueItem>& items,
                                    platform::ProcessRunner& regExe = platform::regExeRunner(),
                                    const RemovalControl& control = {});

    // Deletes the key of a "HKLM\..." or "HKCU\..." path from its parent, in
    // the 64-bit view (a 32-bit key's path names Wow6432Node itself).
    static bool regDeleteTree(const std::string& keyPath);

private:
    // Why the key was left in place, or nothing when it went; `backup`
    // names the .reg file once the export is on disk.
    static std::optional<RemovalOutcome> _deleteRegistry(const ResidueItem& item,
                                                         std::optional<RegistryBackupService>& session,
                                                         std::optional<std::string>& backup);
};

}  // namespace kelvane
