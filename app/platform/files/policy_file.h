#pragma once

#include <optional>
#include <string>

namespace kelvane::platform {

// Why the file at `path` may have been written by someone other than an
// administrator, or nothing when only administrators can change it. Windows:
// its owner is Administrators, SYSTEM or TrustedInstaller and its DACL lets
// no one else write, append, change its permissions or owner, or delete it.
// The stand-in: owned by root or by the user running the program, and
// writable by neither its group nor others. Used for a file whose contents
// a whole machine obeys, so an ordinary user cannot loosen it.
std::optional<std::string> whyNotAdminOnly(const std::string& path);

// Where the machine's policy for this program lies: %ProgramData%\Kelvane\
// policy.json, the folder as the system names it (not the environment a
// user can change); the stand-in: $KELVANE_POLICY_FILE. Nothing when there
// is no such place.
std::optional<std::string> machinePolicyFile();

}  // namespace kelvane::platform
