#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/entities/file_identity.h"
#include "domain/entities/removal_outcome.h"

namespace kelvane {

// What a removal took away.
enum class HistoryKind { file, folder, registryKey, registryValue };
// How it went: what decides whether and how it can come back.
enum class HistoryMethod { recycleBin, permanent, registryExport, valueDelete };

// What became of one restore. Only `restored` put anything back; every other
// outcome left things as they were.
enum class RestoreOutcome {
    restored,
    permanent,        // deleted for good: nothing to put back
    notRemoved,       // its removal had failed, so it is still in place
    alreadyRestored,  // an earlier restore put it back
    keyExists,        // a key of that path exists now; importing would merge into it
    valueExists,      // a value of that name exists now
    notInBin,         // no longer in the Recycle Bin (emptied, or restored by hand)
    pathTaken,        // something else stands at the original path now
    backupMissing,    // its .reg backup is no longer on disk
    backupElsewhere,  // its .reg backup holds keys outside its own path
    protectedPath,    // the path is one no removal may touch, so nothing is put there
    pathRedirected,   // its folder now leads elsewhere (a link put in since)
    failed,           // the system refused; the detail says how
    unknownItem,      // no item or run of that id in the history
    notTried,         // a stop came first; never written to the history
};

// Whether a restore tried leaves away something that went: every outcome but
// one that finds it back (now or by an earlier restore) or never removed, and
// one never tried, which no fault of the item's kept away.
bool restoreFailed(RestoreOutcome outcome);

// "registry-key", "recycle-bin", "key-exists": stable names for the history
// file and JSON output.
std::string_view historyKindId(HistoryKind kind);
std::string_view historyMethodId(HistoryMethod method);
std::string_view restoreOutcomeId(RestoreOutcome outcome);
std::optional<HistoryKind> historyKindFromId(std::string_view id);
std::optional<HistoryMethod> historyMethodFromId(std::string_view id);
std::optional<RestoreOutcome> restoreOutcomeFromId(std::string_view id);
std::optional<RemovalOutcome> removalOutcomeFromId(std::string_view id);

// A deleted registry value as it was: enough to write it back.
struct RemovedValue {
    std::string name;
    std::uint32_t type = 0;  // REG_* code
    std::string data;        // the raw bytes as the registry held them
    bool view32 = false;     // found in the 32-bit view
    bool operator==(const RemovedValue&) const = default;
};

// One item a removal handled, as the history keeps it.
struct HistoryEntry {
    std::int64_t timeMs = 0;  // when it was handled, ms since 1970 UTC
    std::string run;          // the removal it belonged to
    std::int64_t seq = 0;     // its place in that run, from 1
    std::string module;       // removalModuleId: "junk", "residue", …
    HistoryKind kind = HistoryKind::file;
    std::string path;  // file path, or registry display path ("HKCU\…")
    std::int64_t size = 0;
    FileIdentity identity{};
    HistoryMethod method = HistoryMethod::permanent;
    RemovalOutcome outcome = RemovalOutcome::removed;
    std::string detail;                 // the system's message, when it gave one
    std::optional<std::string> backup;  // the .reg backup a key was exported to
    std::optional<RemovedValue> value;  // a deleted value's name, type, data and view

    // "<run>.<seq>": how a person names the item.
    std::string id() const { return run + "." + std::to_string(seq); }
    bool operator==(const HistoryEntry&) const = default;
};

// One restore of an item, as the history keeps it.
struct RestoreRecord {
    std::int64_t timeMs = 0;
    std::string item;  // the HistoryEntry::id() it was for
    RestoreOutcome outcome = RestoreOutcome::failed;
    std::string detail;
    bool operator==(const RestoreRecord&) const = default;
};

}  // namespace kelvane
