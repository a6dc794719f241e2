#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/entities/disk_node.h"
#include "domain/entities/large_file_item.h"
#include "platform/volume/ntfs_volume.h"

namespace kelvane {

// Builds the disk map's tree and the large-file search's candidates from a
// volume's master file table instead of a walk: one sequential read of the
// table, then the subtree of the folder asked for. What it shows follows
// the walk: the files and folders a listing shows (the file system's own
// metafiles, which no listing shows, are left out), a file's logical
// length, links and junctions counted as entries and never entered, a file
// with several names counted once, at the first name met.
class MftScanner {
public:
    struct Counts {
        std::int64_t entries = 0;      // names below the root, as a walk meets them
        std::int64_t bytes = 0;        // file bytes below the root, each file once
        std::uint64_t records = 0;     // records read
        std::uint64_t unreadable = 0;  // records whose fix-ups failed: never trusted
        std::uint64_t orphans = 0;     // in use, but no name under a folder in use
    };

    using Stopped = std::function<bool()>;
    using OnRecords = std::function<void(std::uint64_t records)>;

    // `withTimes`: keep each file's last write (the large-file search needs
    // it, the disk map does not).
    MftScanner(platform::NtfsVolume volume, bool withTimes);

    // Reads the whole table. The error that made it unusable, if any; a stop
    // ends it without one (and `stopped` then tells). Then one of diskTree
    // and largeFiles, once: each shapes what was read to its own use.
    std::optional<std::string> read(const Stopped& stopped = {}, const OnRecords& onRecords = {});

    // The root folder's tree, as DiskTreemapScanner would build it; `rootText`
    // is the root's path text. The error when the root is no folder in use.
    std::optional<std::string> diskTree(const std::string& rootText, int maxDepth, std::size_t maxChildren,
                                        DiskNode& out);

    // Every file below the root at or above `minBytes` with one of the
    // (normalised) extensions, or any when `extensions` is empty. `keep`
    // is asked of every entry in walk order with its path and kind (it
    // leaves out Kelvane's own folders).
    using Keep = std::function<bool(const std::string& path, const std::string& name, bool directory)>;
    std::optional<std::string> largeFiles(const std::string& rootText, std::int64_t minBytes,
                                          const std::set<std::string>& extensions, const Keep& keep,
                                          const std::function<void(const LargeFileItem&)>& onItem);

    const Counts& counts() const { return _counts; }

    // NTFS's order of names in a folder's index, as a listing on Windows
    // gives them: ASCII letters compared upper-cased, other characters by
    // code point (the volume's own upper-case table is not read).
    static bool listingOrder(std::string_view a, std::string_view b);

private:
    struct Name {
        std::uint32_t owner;
        std::uint32_t parent;
        std::uint16_t parentSequence;
        std::uint16_t length;
        std::uint32_t text;  // offset in _text
    };
    struct Extension {
        platform::NtfsRef self;
        platform::NtfsRef base;
        std::vector<platform::NtfsName> names;
        std::optional<std::int64_t> dataSize;
    };
    enum Flag : std::uint8_t { inUse = 1, directory = 2, link = 4, counted = 8, visited = 16, other = 32 };

    void take(platform::NtfsFileRecord& record);
    void addName(std::uint32_t owner, const platform::NtfsName& name);
    void mergeExtensions();
    bool isFolder(std::uint32_t record, std::uint16_t sequence) const;
    bool isMetafile(std::uint32_t record) const;
    void index();
    void foldBelow(int maxDepth);
    std::optional<std::string> checkRoot() const;
    std::string_view nameText(const Name& n) const { return std::string_view(_text).substr(n.text, n.length); }

    // Visits the subtree depth first: `enter` for each entry (false: not
    // entered or counted), `leave` after a folder's entries.
    template <typename Enter, typename Leave>
    void visit(Enter&& enter, Leave&& leave);

    platform::NtfsVolume _volume;
    bool _withTimes;
    std::uint64_t _serial = 0;
    Counts _counts;
    std::vector<std::int64_t> _size;
    std::vector<std::int64_t> _modified;
    std::vector<std::uint16_t> _sequence;
    std::vector<std::uint8_t> _flags;
    std::vector<Name> _names;
    std::string _text;
    std::vector<Extension> _extensions;
    std::int64_t _foldedEntries = 0;  // names folded into their folder's loose bytes
    std::vector<std::pair<std::uint32_t, platform::NtfsRef>> _listed;  // base record, an extension it lists
    // Names by parent folder: _children[_first[p] .. _first[p + 1]).
    std::vector<std::uint32_t> _first;
    std::vector<std::uint32_t> _children;
};

}  // namespace kelvane
