#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>

#include "data/scanners/scan_engine.h"
#include "platform/files/file_system.h"
#include "domain/entities/large_file_item.h"
#include "domain/entities/scan_gaps.h"

namespace kelvane {

// Finds the regular files of one tree at or above a size, optionally only
// some extensions, and hands each over the moment the walk meets it (walk
// order; the caller sorts). Kelvane's own folders are left out. Deletes
// nothing.
class LargeFileScanner {
public:
    static constexpr std::int64_t kDefaultMaxEntries = 50000;

    using OnItem = std::function<void(const LargeFileItem&)>;

    // `extensions` may be written MP4, mp4 or .mp4; empty keeps every file.
    // `maxEntries` bounds how many files the walk examines, whatever their
    // size or type; reading the file table (`engine`, as the disk map's)
    // costs the whole table whatever the tree, so it examines every file.
    LargeFileScanner(std::int64_t minBytes, std::set<std::string> extensions,
                     std::int64_t maxEntries = kDefaultMaxEntries,
                     platform::FileSystem& fs = platform::realFileSystem(), ScanEngine engine = ScanEngine::walk);

    // Walks `root` (sequentially: which files fall inside the limit depends
    // on the walk order). Returns the error the stream ended with: only when
    // the existence of `root` cannot be tested, or when the `mft` engine
    // cannot read the table (also in `engineError`). A missing root, an
    // unlistable root, the limit and `stop` all end it without one; `gaps()`
    // then says what was left out.
    std::optional<std::string> scan(const std::string& root, const OnItem& onItem, std::stop_token stop = {});

    ScanEngine engineRan() const { return _ran; }
    const std::string& engineError() const { return _engineError; }

    // The last name's extension from its last dot, dot included; empty for
    // "mp4", ".gitignore" and "..".
    static std::string extensionOf(std::string_view name);

    // Of the last `scan`.
    const ScanGaps& gaps() const { return _gaps; }

    const std::int64_t minBytes;
    const std::set<std::string> extensions;
    const std::int64_t maxEntries;

private:
    // True when the table served the search (or a stop ended it).
    bool _readTable(const std::string& root, const std::set<std::string>& wanted, const OnItem& onItem,
                    std::stop_token stop);

    platform::FileSystem& _fs;
    ScanEngine _engine;
    ScanEngine _ran = ScanEngine::walk;
    std::string _engineError;
    // A scanner serves one search; its result's gaps stay with it, as the
    // junk scanners' counts do.
    mutable ScanGaps _gaps;
};

}  // namespace kelvane
