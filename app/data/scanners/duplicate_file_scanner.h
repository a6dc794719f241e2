#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "data/platform/file_hasher.h"
#include "data/platform/file_system.h"
#include "domain/entities/duplicate_group.h"
#include "domain/entities/duplicate_scan_progress.h"

namespace kelvane {

// Finds files of identical content under one or more roots: first every
// regular file of at least `minBytes` is indexed by exact size, then every
// file that shares its size with another is digested whole (SHA-1) and each
// digest met twice or more within one size becomes a group. Deletes nothing.
class DuplicateFileScanner {
public:
    static constexpr std::int64_t kDefaultMaxFiles = 100000;
    static constexpr std::int64_t kProgressEvery = 200;

    using OnGroup = std::function<void(const DuplicateGroup&)>;
    using OnProgress = std::function<void(const DuplicateScanProgress&)>;

    // `hashThreads` files are digested at once (0: one per core). Groups,
    // their order, their paths and the progress records do not depend on it.
    DuplicateFileScanner(std::int64_t minBytes, std::int64_t maxFiles = kDefaultMaxFiles,
                         platform::FileSystem& fs = platform::realFileSystem(),
                         platform::FileHasher& hasher = platform::realFileHasher(),
                         unsigned hashThreads = 0);

    // Groups come ordered by the first time their size was met, then by the
    // first time their digest was met within it; paths in walk order. Progress
    // every 200 indexed files, after the walk, after each digest and once at
    // the very end. Returns the error the stream ended with: only when the
    // existence of a root cannot be tested. After `stop` is requested, no
    // group and no progress record is delivered.
    std::optional<std::string> scan(const std::vector<std::string>& roots,
                                    const OnProgress& onProgress, const OnGroup& onGroup,
                                    std::stop_token stop = {}) const;

    const std::int64_t minBytes;
    const std::int64_t maxFiles;

private:
    platform::FileSystem& _fs;
    platform::FileHasher& _hasher;
    unsigned _hashThreads;
};

}  // namespace kelvane
