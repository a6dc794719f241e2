#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

// What an administrator set for every user of this machine, from the file
// platform::machinePolicyFile() names (JSON):
//
//   {"keep": ["*.kdbx"], "protectedFolders": ["D:\\Shared\\"],
//    "modulesOff": ["dups"], "junkCategoriesOff": ["browser-cache"],
//    "plansOnly": true}
//
// Every member is optional. The file is obeyed only when no one but an
// administrator can change it. A file that cannot be read, is not such
// JSON, names a member, module or category this program does not know, or
// could be changed by others is not ignored: `problem` says why, and the
// strictest reading holds (nothing is removed, plans only).
struct MachinePolicy {
    std::vector<std::string> keep;
    std::vector<std::string> protectedFolders;
    std::set<std::string> modulesOff;         // "junk", "residue", "large", "dups", "startup"
    std::set<std::string> junkCategoriesOff;  // the console's category ids
    bool plansOnly = false;
    std::optional<std::string> problem;
    bool untrusted = false;  // `problem` is that others could change the file

    // Nothing is removed while this holds: plans only, or no policy could be read.
    bool removesNothing() const { return plansOnly || problem.has_value(); }
    bool moduleOff(const std::string& module) const { return modulesOff.count(module) > 0; }

    // From the machine's policy file; no file there is no policy.
    static MachinePolicy load();
    // From the text of a policy file whose trust was already judged.
    static MachinePolicy parse(const std::string& text);
};

}  // namespace kelvane
