#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/hashing/file_hasher.h"
#include "platform/files/file_system.h"
#include "domain/entities/duplicate_group.h"
#include "domain/entities/duplicate_scan_progress.h"
#include "domain/entities/scan_gaps.h"

namespace kelvane {

class HashCache;

// Finds files of identical content under one or more roots: first every
// regular file of at least `minBytes` is indexed by exact size; then, within
// each size, files are told apart by a sample of their first and last bytes,
// and only those whose sample matches another's are digested whole (SHA-1).
// The hash cache remembers both the samples' fingerprints and the digests, so
// a file unchanged since an earlier search is not read at all.
// Files of one size and one sample are digested together, so a set of copies
// costs one SHA-1 and a byte comparison of the rest.
// Each digest met twice or more within one size becomes a group: the same
// groups, digests and order as digesting every file of a shared size.
// Deletes nothing.
class DuplicateFileScanner {
public:
    static constexpr std::int64_t kDefaultMaxFiles = 100000;
    static constexpr std::int64_t kProgressEvery = 200;

    using OnGroup = std::function<void(const DuplicateGroup&)>;
    using OnProgress = std::function<void(const DuplicateScanProgress&)>;

    // `hashThreads` files are read at once (0: one per core). Groups, their
    // order, their paths and the progress records do not depend on it.
    // `cache`, when given, is consulted, filled and saved by every scan.
    DuplicateFileScanner(std::int64_t minBytes, std::int64_t maxFiles = kDefaultMaxFiles,
                         platform::FileSystem& fs = platform::realFileSystem(),
                         platform::FileHasher& hasher = platform::realFileHasher(), unsigned hashThreads = 0,
                         HashCache* cache = nullptr);

    // Groups come ordered by the first time their size was met, then by the
    // first time their digest was met within it; paths in walk order.
    // Progress every 200 indexed files and after the walk; then one record
    // for each candidate as it is settled (`hashedBytes` grows by its size):
    // first, size by size, those settled by their sample or the cache, then,
    // size by size, those digested whole, each in walk order within its size;
    // and once at the very end. So the
    // last `hashedBytes` is the size of every readable candidate, as if each
    // had been digested. Returns the error the stream ended with: only when
    // the existence of a root cannot be tested. After `stop` is requested, no
    // group and no progress record is delivered.
    std::optional<std::string> scan(const std::vector<std::string>& roots, const OnProgress& onProgress,
                                    const OnGroup& onGroup, std::stop_token stop = {}) const;

    // Of the last `scan`: the first root that could not be listed (the
    // others are still searched), the folders below the roots that could
    // not, and the limit when the walk stopped at it.
    const ScanGaps& gaps() const { return _gaps; }

    const std::int64_t minBytes;
    const std::int64_t maxFiles;

private:
    std::optional<std::string> _run(const std::vector<std::string>& roots, const OnProgress& onProgress,
                                    const OnGroup& onGroup, std::stop_token stop) const;

    platform::FileSystem& _fs;
    platform::FileHasher& _hasher;
    unsigned _hashThreads;
    HashCache* _cache;
    mutable ScanGaps _gaps;
};

}  // namespace kelvane
