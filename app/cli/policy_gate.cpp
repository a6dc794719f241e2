/*
 * Decides from the command word, its arguments and the machine policy whether a command may start.
 * An empty result lets it run; otherwise the reason is already printed and the caller has the exit
 * code.
 */
#include "cli/policy_gate.h"

#include <algorithm>
#include <ostream>

#include "cli/console_language.h"

namespace kelvane {
namespace {

// The module a command belongs to; nothing for commands that belong to none.
std::optional<std::string> moduleOf(std::string_view command) {
    if (command == "scan" || command == "clean") return "junk";
    if (command == "residue" || command == "large" || command == "dups" || command == "startup")
        return std::string(command);
    return std::nullopt;
}

}  // namespace

std::string policyHoldText(const MachinePolicy& policy) {
    const AppLocalizations& texts = consoleWords();
    if (policy.problem)
        return texts.t(policy.untrusted ? "policy.untrusted" : "policy.malformed", {{"reason", *policy.problem}});
    return texts.t("policy.plansOnly");
}

std::optional<int> policyRefusal(std::string_view command, std::span<const std::string> args,
                                 const MachinePolicy& policy, std::ostream& err) {
    // Arguments play no part here, so with junk off even `scan` and `clean --plan` are refused.
    if (auto module = moduleOf(command); module && policy.moduleOff(*module)) {
        err << consoleText("policy.moduleOff") << " (" << *module << ")\n";
        return kExitPolicy;
    }
    const bool plans =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.starts_with("--plan"); });
    // `clean` counts as removing unless an argument starts with "--plan", which also covers a form
    // such as "--plan=file".
    const bool removes = command == "apply" || (command == "clean" && !plans);
    if (removes && policy.removesNothing()) {
        err << policyHoldText(policy) << '\n';
        return kExitPolicy;
    }
    return std::nullopt;
}

}  // namespace kelvane
