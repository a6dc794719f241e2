#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "domain/entities/file_identity.h"

namespace kelvane::platform {

enum class EntryType { file, directory, link, other };

// One entry of a directory listing. Symbolic links and junctions are `link`
// and are never followed. Other reparse points (cloud placeholders,
// deduplicated or compressed files) are the files and folders they stand for.
struct DirEntry {
    std::string name;
    EntryType type = EntryType::other;
    std::int64_t size = 0;  // bytes; files only
    // Last write, ns since 1970-01-01 UTC (100 ns steps on Windows): as
    // precise as the file's own facts, so the listing can stand in for them.
    std::int64_t modifiedNs = 0;
    FileIdentity identity{};  // which object the name led to when listed
    // The content is not on this disk (an offline file, a cloud placeholder
    // not yet downloaded): reading it would fetch it from elsewhere.
    bool offline = false;
    // Set when the entry was listed but its metadata could not be read (it
    // vanished in between, or access was refused): the OS message.
    std::optional<std::string> statError;
    // How many names (hard links) the file has; 0 where the listing does not
    // say (Windows), so a file may have several.
    std::uint32_t links = 0;

    // Whole milliseconds, rounded down, as plans and reports keep them.
    std::int64_t modifiedMs() const { return modifiedNs / 1000000 - (modifiedNs % 1000000 < 0 ? 1 : 0); }
};

// What removing one file came to. `missing`: nothing to remove any more (the
// path is gone, or a directory now stands there). `replaced`: something other
// than the scanned object stands at the path now. `refused`: the object
// really lies where the caller's check does not allow removals. `inUse`:
// another program holds the file so that it cannot go now.
enum class RemoveStatus { removed, missing, failed, replaced, refused, inUse };
struct RemoveResult {
    RemoveStatus status = RemoveStatus::removed;
    std::string error;  // the OS message when `failed`
};

// Decides on a removal by where the object really is: the path with links,
// junctions, substituted drives and short names resolved.
using PathVet = std::function<bool(const std::string& finalPath)>;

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

// One entry of a size listing (FileSystem::listSizes). `name` lives only
// as long as the call it is handed to.
struct SizedEntry {
    std::string_view name;
    EntryType type = EntryType::other;
    std::int64_t size = 0;    // bytes; files only
    bool statFailed = false;  // listed, but its kind and size could not be read
    // Where the listing itself names the object (Windows), or where a file
    // was looked at (elsewhere); unknown otherwise.
    FileIdentity identity{};
    std::uint32_t links = 0;  // as DirEntry::links
};

// A folder opened for a size walk. While it is held, a platform that can
// opens its subfolders relative to it, so each name is resolved once rather
// than the whole path again.
class OpenFolder {
public:
    virtual ~OpenFolder() = default;
};

// What stands at a path now, its last name not followed.
struct EntryInfo {
    bool exists = false;
    EntryType type = EntryType::other;
    FileIdentity identity{};
    std::string finalPath;             // where it really is (see PathVet)
    std::optional<std::string> error;  // the test itself failed; `exists` is then false
};

// Whether two files hold the same bytes. `sameObject`: both paths lead to one
// file (a link, a junction, another spelling, a hard link), which is no copy
// of itself. `failed` and `stopped` say nothing about the content.
enum class ContentMatch { same, different, sameObject, failed, stopped };
struct ContentComparison {
    ContentMatch match = ContentMatch::failed;
    std::string error;         // the OS message, or what was not as expected, when `failed`
    bool firstFailed = false;  // `failed` on the first file's side, not the second's
    bool replaced = false;     // the failing file is no longer the object expected (or is a link now)
};

// Where a path leads, every link on the way followed.
struct ResolvedPath {
    std::optional<std::string> path;  // nullopt: nothing there, or `error`
    std::optional<std::string> error;
};

// The file system as the scanners and services see it. Abstract so tests can
// stage faults a real disk will not produce on demand (a folder that cannot
// be listed under Wine, a file that vanishes mid-walk, a folder swapped for
// a link between scan and removal).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Direct entries of `dir`, in the OS's order, without "." and "..". On
    // Windows size, time and identity come from the enumeration itself, so
    // listing a folder costs no metadata call per file.
    DirListing list(const std::string& dir) { return list(dir, {}); }
    // With a known `expected` identity (a folder met in a parent's listing),
    // the folder is opened without following a link in its last name and
    // listed only when it still is that folder; otherwise the error says so.
    virtual DirListing list(const std::string& dir, const FileIdentity& expected) = 0;

    // For walks that want only names, kinds and sizes (the disk map). Opening
    // never fails here: a folder that could not be opened says why when it is
    // listed. `openSubfolder` takes `path` as the parent's path joined with
    // `name`, and the identity the parent's listing gave it; a folder that is
    // no longer the one listed there (a link swapped in) is not listed.
    // `parent` is the parent while it is held open, else null. The
    // defaults go through `list`; a platform whose listing pays a metadata
    // call per file does better.
    virtual std::unique_ptr<OpenFolder> openFolder(const std::string& path);
    virtual std::unique_ptr<OpenFolder> openSubfolder(const OpenFolder* parent, std::string_view name,
                                                      const std::string& path, const FileIdentity& listed);
    // Hands over each entry in the OS's order, without "." and "..", until
    // `each` returns false. Folders and links cost no metadata call. The OS
    // message when the folder could not be listed, or not to the end.
    virtual std::optional<std::string> listSizes(OpenFolder& folder,
                                                 const std::function<bool(const SizedEntry&)>& each);

    // True when a directory exists at `path` (following links, as a user
    // typing the path would expect).
    virtual bool directoryExists(const std::string& path) = 0;

    // Deletes the single file at `path` permanently: never a directory, and a
    // link is removed itself, never what it points to. With a known
    // `expected`, only when the object there still is the one scanned; with a
    // `vet`, only when it accepts where the object really lies. The object
    // checked is the one removed: on Windows through one handle, elsewhere
    // through one open parent folder.
    virtual RemoveResult removeFile(const std::string& path, const FileIdentity& expected, const PathVet& vet) = 0;

    // Like directoryExists, but tells "nothing there" (no error) apart from a
    // test that failed (an invalid path text, access refused on the way).
    virtual DirectoryProbe probeDirectory(const std::string& path) = 0;

    virtual EntryInfo inspect(const std::string& path) = 0;

    // Relative texts are refused with an error, never resolved against the
    // current folder.
    virtual ResolvedPath resolve(const std::string& path) = 0;

    // Reads both files side by side from the first byte and stops at the
    // first difference, so copies that differ early cost little. Each is
    // opened without following a link in its last name and read only while
    // it is the object its `expected` identity names (when known); a file of
    // another size is `different` before a byte is read. A stop request ends
    // it within one block.
    virtual ContentComparison compareContents(const std::string& a, const FileIdentity& expectedA, const std::string& b,
                                              const FileIdentity& expectedB, std::stop_token stop) = 0;
};

// The real file system of this platform, shared by the whole process.
FileSystem& realFileSystem();

}  // namespace kelvane::platform
