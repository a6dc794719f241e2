#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "domain/entities/clean_report.h"
#include "domain/entities/file_identity.h"
#include "domain/entities/removal_progress.h"
#include "data/policy/keep_list.h"
#include "data/policy/own_data.h"
#include "data/policy/safety_guard.h"
#include "data/services/removal_history.h"
#include "platform/files/file_system.h"

namespace kelvane {

// Which feature asked for a removal: it names the log lines and decides how
// a file that vanished since the scan is reported.
enum class RemovalModule { junk, residue, largeFiles, duplicates, startup };
// "junk", "residue", "large", "dups", "startup": the names plans use.
std::string_view removalModuleId(RemovalModule module);

enum class RemovalMethod { recycleBin, permanent };

// A file or folder as the scan met it.
struct ScannedPath {
    std::string path;
    FileIdentity identity{};  // unknown: only where the path leads is checked

    bool operator==(const ScannedPath&) const = default;
};

struct RemovalItem {
    ScannedPath scanned;
    std::int64_t size = 0;  // as scanned: what its removal frees in the report
    // Duplicates: every copy of its group as scanned, this one included. It
    // goes only while a copy that stays still holds the very same bytes.
    std::vector<ScannedPath> group;
};

// The one way a scanned file or folder leaves the disk, for every feature
// and both the window and the console. Right before each item goes it is
// checked again: the path still leads to the object scanned, where that
// object really lies passes the guard, and a duplicate still matches a copy
// that stays, byte for byte, and nothing of this program's own data goes.
// The guard's facts and this program's folders are looked up once, when the
// service is made: make one per clean. Each service is one run of the
// removal history, and every item it handles is recorded there before
// remove() returns.
class RemovalService {
public:
    // Moves one vetted path to the Recycle Bin; true when it went.
    using RecycleMove = std::function<bool(const std::string& path)>;

    RemovalService(RemovalModule module, RemovalMethod method, platform::FileSystem& fs = platform::realFileSystem(),
                   RecycleMove recycle = {});

    // Handles the items in order; no failure stops the rest. A stop request
    // ends it after the current item: the rest are counted as untried and
    // the report is partial.
    CleanReport remove(const std::vector<RemovalItem>& items, const RemovalControl& control = {}) const;

    // The run this service records under; the residue and startup removals
    // record their registry items in it too.
    const HistoryRun& history() const { return _history; }

private:
    RemovalModule _module;
    RemovalMethod _method;
    SafetyGuard _guard;
    platform::FileSystem& _fs;
    OwnData _own;
    std::shared_ptr<const KeepList> _keep;
    RecycleMove _recycle;
    HistoryRun _history;
};

}  // namespace kelvane
