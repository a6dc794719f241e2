#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/policy/machine_policy.h"

namespace kelvane {

// What the machine policy refuses a console command before it runs: a
// command of a module the policy turned off, and one that would remove
// anything (clean without --plan, apply) while the policy allows plans only
// or could not be read. The refusal is said on `err`; its exit code is 77.
std::optional<int> policyRefusal(std::string_view command, std::span<const std::string> args,
                                 const MachinePolicy& policy, std::ostream& err);

// The words for why `policy` removes nothing, in the console's language.
std::string policyHoldText(const MachinePolicy& policy);

inline constexpr int kExitPolicy = 77;

}  // namespace kelvane
