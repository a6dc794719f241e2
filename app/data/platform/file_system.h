#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::platform {

enum class EntryType { file, directory, link, other };

// One entry of a directory listing. Symbolic links and junctions (any reparse
// point on Windows) are `link` and are never followed.
struct DirEntry {
    std::string name;
    EntryType type = EntryType::other;
    std::int64_t size = 0;        // bytes; files only
    std::int64_t modifiedMs = 0;  // last write, ms since 1970-01-01 UTC
    // Set when the entry was listed but its metadata could not be read (it
    // vanished in between, or access was refused): the OS message.
    std::optional<std::string> statError;
};

// What removing one file came to. `missing`: nothing to remove any more (the
// path is gone, or a directory now stands there).
enum class RemoveStatus { removed, missing, failed };
struct RemoveResult {
    RemoveStatus status = RemoveStatus::removed;
    std::string error;  // the OS message when `failed`
};

// Whether a directory exists at a path, or why the system would not say.
struct DirectoryProbe {
    bool exists = false;
    // The OS message when the path text is rejected or the system refuses to
    // say whether something is there; `exists` is then false.
    std::optional<std::string> error;
};

struct DirListing {
    std::vector<DirEntry> entries;
    std::optional<std::string> error;  // the OS message when the folder could not be listed
};

// The file system as the scanners and services see it. Abstract so tests can
// stage faults a real disk will not produce on demand (a folder that cannot
// be listed under Wine, a file that vanishes mid-walk).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Direct entries of `dir`, in the OS's order, without "." and "..". On
    // Windows size and time come from the enumeration itself, so listing a
    // folder costs no metadata call per file.
    virtual DirListing list(const std::string& dir) = 0;

    // True when a directory exists at `path` (following links, as a user
    // typing the path would expect).
    virtual bool directoryExists(const std::string& path) = 0;

    // Deletes the single file at `path` permanently: never a directory, and a
    // link is removed itself, never what it points to.
    virtual RemoveResult removeFile(const std::string& path) = 0;

    // Like directoryExists, but tells "nothing there" (no error) apart from a
    // test that failed (an invalid path text, access refused on the way).
    virtual DirectoryProbe probeDirectory(const std::string& path) = 0;
};

// The real file system of this platform, shared by the whole process.
FileSystem& realFileSystem();

}  // namespace kelvane::platform
