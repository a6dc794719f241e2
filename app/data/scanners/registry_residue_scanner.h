#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/registry/reg_key.h"
#include "domain/scanners/residue_scanner.h"

namespace kelvane {

// Small vendor keys directly below SOFTWARE (machine, both views, and user)
// that no installed program's publisher or name matches, graded by when they
// were last written. Kelvane's own key is never one. Reads only.
class RegistryResidueScanner final : public ResidueScanner {
public:
    static constexpr std::int64_t kMaxSubKeys = 16;
    static constexpr std::int64_t kMaxValues = 64;

    ResidueKind kind() const override { return ResidueKind::registryKey; }
    void scan(const InstalledProgramIndex& index, const OnItem& onItem, std::stop_token stop = {}) override;

    static bool isExcluded(std::string_view name);
    // The item for a candidate key, graded as of `nowMs`.
    static ResidueItem buildResidue(const std::string& path, const platform::RegSubKeyInfo& info,
                                    platform::RegView view, std::int64_t nowMs);

private:
    static void _scanRoot(platform::RegRoot root, platform::RegView view, const InstalledProgramIndex& index,
                          const OnItem& onItem, std::stop_token stop);
};

}  // namespace kelvane
