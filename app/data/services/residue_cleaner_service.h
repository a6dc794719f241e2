#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/registry/reg_exe_runner.h"
#include "domain/entities/residue_clean_report.h"
#include "domain/entities/residue_item.h"

namespace kelvane {

class OwnData;
class RegistryBackupService;

// Removes selected residue: folders and shortcuts go to the Recycle Bin after
// the file deletion guard; registry keys are deleted only when the registry
// guard accepts them and their .reg export is confirmed on disk. Nothing of
// Kelvane's own (OwnData) goes, whatever the item says. Items are handled one
// after another; each one not removed becomes a failure, nothing is retried
// and nothing stops the rest.
class ResidueCleanerService {
public:
    static constexpr const char* kOwnDataReason = "Kelvane 自己的数据，已跳过";
    static constexpr const char* kOwnKeyReason = "Kelvane 自己的注册表键，已跳过";

    static ResidueCleanReport clean(const std::vector<ResidueItem>& items,
                                    platform::ProcessRunner& regExe = platform::regExeRunner());

    // Deletes the key of a "HKLM\..." or "HKCU\..." path from its parent, in
    // the 64-bit view (a 32-bit key's path names Wow6432Node itself).
    static bool regDeleteTree(const std::string& keyPath);

private:
    static std::optional<std::string> _deleteFileOrDir(const ResidueItem& item, const OwnData& own);
    static std::optional<std::string> _deleteRegistry(const ResidueItem& item,
                                                      std::optional<RegistryBackupService>& session);
};

}  // namespace kelvane
