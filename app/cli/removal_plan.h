#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files/file_system.h"

namespace kelvane {

// One thing a plan would remove, with what was true of it when planned, so
// that `apply` can tell whether the disk still holds that same thing.
struct PlanEntry {
    std::string module;  // "junk", "residue", "large", "dups"
    // junk: the category id ("temp", "recycle-bin", …); residue: "fileDir",
    // "registryKey", "deadShortcut"; large and dups: "file".
    std::string kind;
    std::string path;
    std::int64_t size = 0;
    // Last write of a file when planned; none for folders, keys and virtual items.
    std::optional<std::int64_t> modifiedMs;
    std::string action;  // for the reader only: apply follows the module's own rule
    std::string reason;
    std::vector<std::string> evidence;
    std::string group;               // dups: the content digest
    std::vector<std::string> keeps;  // dups: the copies the keep rule leaves
    // The object the scan met at `path`; unknown for keys, virtual items and
    // plans written without one.
    FileIdentity identity{};
};

struct PlanError {
    int exitCode = 65;  // 65 malformed, 66 missing or unreadable
    std::string message;
};

// A versioned JSON document listing what a command would remove. People may
// delete entries before applying it; nothing else in it is trusted to widen
// what gets removed: an unknown module, kind or action makes the whole plan
// malformed, and `apply` checks each entry against what its module would
// offer now.
struct RemovalPlan {
    static constexpr int kVersion = 1;

    std::string command;  // the command that wrote it
    std::vector<PlanEntry> entries;
    // Large files and duplicates: the folders searched. An entry outside them
    // is not one the search could have offered.
    std::vector<std::string> roots{};
    // Large files: the least size the search offered.
    std::optional<std::int64_t> minBytes{};

    // One entry per line, so removing an entry by hand is removing a line.
    std::string toText() const;
    static std::variant<RemovalPlan, PlanError> parse(std::string_view text, const std::string& name);

    // Error text when the file could not be written.
    std::optional<std::string> save(const std::string& path) const;
    // 66 when nothing is there; 65 when what is there is not a regular file
    // (a folder, a pipe that would keep the read waiting) or not a plan.
    static std::variant<RemovalPlan, PlanError> load(const std::string& path);

    // Whether `kind` is one of the kinds `module` writes.
    static bool isKnownKind(std::string_view module, std::string_view kind);
    // What removing an entry of `module` and `kind` does, by the module's rule.
    static std::string actionFor(std::string_view module, std::string_view kind);
    // The other action a startup entry may name: deleting its value
    // ("deleteValue") or moving its shortcut to the Recycle Bin ("recycleBin").
    static std::string deleteActionFor(std::string_view kind);
};

// A file or folder as its folder's listing shows it now; none when the
// listing has no such name (or it cannot be listed).
std::optional<platform::DirEntry> entryNow(const std::string& path);

}  // namespace kelvane
