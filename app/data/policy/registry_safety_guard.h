#pragma once

#include <string>

namespace kelvane {

// The last check before a residue registry key is deleted: only vendor keys
// below SOFTWARE of HKLM or HKCU pass, never the shell, policy or system
// branches nor SOFTWARE itself.
class RegistrySafetyGuard {
public:
    // `keyPath` is a display path ("HKLM\SOFTWARE\Acme"); case, forward
    // slashes and surrounding blanks do not matter. Every refusal of a
    // non-empty path is logged as a warning.
    static bool isSafeToDelete(const std::string& keyPath);
};

}  // namespace kelvane
