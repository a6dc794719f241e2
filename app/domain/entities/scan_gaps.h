#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

// What a finished walk did not cover, so that a short result is never taken
// for the whole tree: folders that refused listing (each is in the log by
// name), the root itself when it could not be listed, and the file limit
// when the walk stopped at it.
struct ScanGaps {
    struct Failure {
        std::string path;
        std::string message;  // the system's own
        bool operator==(const Failure&) const = default;
    };

    std::int64_t unreadableFolders = 0;
    std::optional<Failure> unreadableRoot;
    // The limit the walk stopped at: that many files were looked at, the
    // rest of the tree was not. 0 when the walk ran to its end.
    std::int64_t limit = 0;

    bool partial() const { return unreadableFolders > 0 || unreadableRoot || limit > 0; }
    bool operator==(const ScanGaps&) const = default;
};

}  // namespace kelvane
