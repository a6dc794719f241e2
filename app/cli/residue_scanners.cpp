/*
 * Maps each kind of residue to a newly built scanner, which the caller owns.
 */
#include "cli/residue_scanners.h"

#include "data/scanners/dead_shortcut_scanner.h"
#include "data/scanners/filesystem_residue_scanner.h"
#include "data/scanners/registry_residue_scanner.h"

namespace kelvane {

std::unique_ptr<ResidueScanner> makeResidueScanner(ResidueKind kind) {
    switch (kind) {
        case ResidueKind::fileDir:
            return std::make_unique<FilesystemResidueScanner>(FilesystemResidueScanner::defaultRoots());
        case ResidueKind::registryKey: return std::make_unique<RegistryResidueScanner>();
        case ResidueKind::deadShortcut:
            return std::make_unique<DeadShortcutScanner>(DeadShortcutScanner::defaultRoots());
    }
    // ResidueCommand::run uses the result without testing it, so a kind added to the enum needs
    // its own case above.
    return nullptr;
}

}  // namespace kelvane
