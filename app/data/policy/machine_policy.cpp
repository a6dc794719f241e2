/*
 * Turns the administrator's policy file into a MachinePolicy. load finds and reads the file and
 * checks who can change it, and only then does parse see its text. A missing file gives an empty
 * policy, while every other failure ends in strictest, which blocks removal and carries the
 * reason.
 */
#include "data/policy/machine_policy.h"

#include <nlohmann/json.hpp>

#include "core/utils/logger.h"
#include "domain/entities/junk_category_type.h"
#include "platform/files/policy_file.h"
#include "platform/files/regular_file.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "MachinePolicy";
// 1,048,576 bytes, the limit handed to readRegularFile.
constexpr std::uint64_t kMaxBytes = 1 << 20;

// Starts from a fresh policy, so nothing read before the failure survives: a file with a good
// "keep" and a misspelled member yields no keep entries, only the problem and plansOnly.
MachinePolicy strictest(std::string problem) {
    MachinePolicy policy;
    policy.problem = std::move(problem);
    policy.plansOnly = true;
    return policy;
}

// May leave part of the list in `out` when it fails, so the caller must discard it then. An empty
// array is fine, an empty string in one is not.
bool texts(const nlohmann::json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    for (const auto& member : value) {
        if (!member.is_string() || member.get<std::string>().empty()) return false;
        out.push_back(member.get<std::string>());
    }
    return true;
}

}  // namespace

MachinePolicy MachinePolicy::parse(const std::string& text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return strictest(std::string("not JSON: ") + e.what());
    }
    if (!json.is_object()) return strictest("not a JSON object");
    MachinePolicy policy;
    std::vector<std::string> modules, categories;
    for (const auto& [name, value] : json.items()) {
        bool fine = true;
        if (name == "keep") {
            fine = texts(value, policy.keep);
        } else if (name == "protectedFolders") {
            fine = texts(value, policy.protectedFolders);
        } else if (name == "modulesOff") {
            fine = texts(value, modules);
        } else if (name == "junkCategoriesOff") {
            fine = texts(value, categories);
        } else if (name == "plansOnly") {
            fine = value.is_boolean();
            if (fine) policy.plansOnly = value.get<bool>();
        } else {
            // A misspelled member would otherwise drop a restriction silently.
            return strictest("unknown member \"" + name + "\"");
        }
        if (!fine) return strictest("\"" + name + "\" is not of the expected type");
    }
    // Ids are matched exactly, so "Junk" is refused; repeated ones collapse in the set.
    for (const std::string& module : modules) {
        if (module != "junk" && module != "residue" && module != "large" && module != "dups" && module != "startup")
            return strictest("unknown module \"" + module + "\"");
        policy.modulesOff.insert(module);
    }
    for (const std::string& category : categories) {
        if (!junkCategoryFromCliId(category)) return strictest("unknown junk category \"" + category + "\"");
        policy.junkCategoriesOff.insert(category);
    }
    return policy;
}

MachinePolicy MachinePolicy::load() {
    const std::optional<std::string> path = platform::machinePolicyFile();
    if (!path) return {};
    const platform::RegularFileRead read = platform::readRegularFile(*path, kMaxBytes);
    // Only a missing file means no policy; one that exists but cannot be read falls through to the
    // strictest reading.
    if (read.status == platform::RegularFileStatus::missing) return {};
    MachinePolicy policy;
    if (read.status != platform::RegularFileStatus::read) {
        policy = strictest(read.status == platform::RegularFileStatus::failed ? read.error : "not a readable file");
    } else if (auto why = platform::whyNotAdminOnly(*path)) {
        policy = strictest(*why);
        // Tells this case from a damaged file, since both set `problem`.
        policy.untrusted = true;
    } else {
        policy = parse(read.content);
    }
    if (policy.problem) AppLogger::warn("policy " + *path + ": " + *policy.problem, kTag);
    return policy;
}

}  // namespace kelvane
