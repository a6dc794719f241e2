#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/scanners/scan_engine.h"
#include "platform/files/file_system.h"
#include "domain/entities/disk_node.h"
#include "domain/entities/disk_scan_progress.h"
#include "domain/entities/scan_gaps.h"

namespace kelvane {

// Measures one directory tree for the disk map. Every file below the root is
// counted however deep, but the tree kept in memory stops at `maxDepth` and
// each kept directory holds at most 200 children, the smallest folded into
// one "(其它 N 项)" node; so memory follows the depth limit, not the disk.
class DiskTreemapScanner {
public:
    static constexpr std::size_t kMaxChildren = 200;
    static constexpr std::int64_t kProgressInterval = 500;

    using OnProgress = std::function<void(const DiskScanProgress&)>;

    // `threads` directories are listed at once (0: one per core). The tree,
    // its totals and the final progress record do not depend on it; which
    // directory the intermediate records name does.
    // `engine`: `automatic` reads the volume's file table where it can (a
    // local NTFS volume opened for reading) and walks otherwise, saying why
    // once in the log; `mft` only reads the table (an image file's root when
    // `root` is one) and fails where it cannot.
    explicit DiskTreemapScanner(int maxDepth, platform::FileSystem& fs = platform::realFileSystem(),
                                unsigned threads = 0, ScanEngine engine = ScanEngine::walk);

    // The root's node, or none when `root` is not a directory, the scan was
    // cancelled or the table could not be read with `mft` (`engineError`). Progress after every 500th entry, from any
    // walking thread but never two at once, and once more with the totals at the end.
    std::optional<DiskNode> scan(const std::string& root, const OnProgress& onProgress);

    // Safe from any thread, including from inside `onProgress`: the walk
    // stops at its next entry and `scan` completes with none.
    void cancel();

    // Of the last completed `scan`: the folders that could not be listed
    // (each stands in the tree with size 0), or the root itself.
    const ScanGaps& gaps() const { return _gaps; }

    // The last path component, or the whole path when it has none (D:\).
    static std::string basenameOrDrive(const std::string& path);

    // Which engine the last scan ran with.
    ScanEngine engineRan() const { return _ran; }
    // Why `mft` could not run; empty otherwise.
    const std::string& engineError() const { return _engineError; }

    const int maxDepth;

private:
    class _Walk;

    std::optional<DiskNode> _readTable(const std::string& root, const OnProgress& onProgress);

    platform::FileSystem& _fs;
    unsigned _threads;
    ScanEngine _engine;
    ScanEngine _ran = ScanEngine::walk;
    std::string _engineError;
    std::atomic<bool> _cancelled{false};
    ScanGaps _gaps;
};

}  // namespace kelvane
