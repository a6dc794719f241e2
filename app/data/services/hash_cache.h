#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/hashing/file_hasher.h"

namespace kelvane {

// What earlier duplicate searches learnt of files: the fingerprint of each
// candidate's sample and, for files read whole, the digest; so a repeated
// search of an unchanged tree reads nothing at all. An entry is filed under
// the file's identity and used only while its size and last-write time are
// still those it was learnt at.
//
// One flat, versioned binary file read and written whole: a search needs the
// entries of every candidate at once, and rewriting 100,000 entries (about
// 8 MB) takes milliseconds. A file that is not a whole cache of this version
// is set aside as "<file>.bad" and the cache starts empty; it is never
// trusted and never fatal. Something that is no regular file at the path (a
// folder, a pipe, a device) is not ours to move: it is left alone, never read
// or waited on, and this cache starts empty and is not saved.
class HashCache {
public:
    static constexpr const char* kFileName = "hash-cache.bin";
    // Entries no search has met for this long are dropped on save.
    static constexpr std::int64_t kKeepForMs = 90LL * 24 * 60 * 60 * 1000;
    // Beyond this many entries the least recently met are dropped on save.
    static constexpr std::size_t kMaxEntries = 200000;

    // Loads `path`, taking `nowMs` as the time of this search.
    explicit HashCache(std::string path, std::int64_t nowMs);
    // The cache in the data directory, as of now.
    static HashCache inDataDirectory();

    struct Remembered {
        std::uint64_t sample = 0;         // the fingerprint of the file's sample
        std::optional<std::string> sha1;  // when it was read whole
        bool operator==(const Remembered&) const = default;
    };

    // What is remembered for exactly these facts. Safe from several threads.
    std::optional<Remembered> find(const platform::FileFacts& facts);
    // Files of unknown identity, or written too recently to be sure a later
    // write would change their time, are not remembered. Safe from several threads.
    void remember(const platform::FileFacts& facts, std::uint64_t sample, const std::optional<std::string>& sha1);

    // Writes the file with an atomic replace when anything changed since it
    // was loaded, unless the path was left alone. Nullopt on success (or
    // nothing to write), otherwise the reason.
    std::optional<std::string> save();

    std::size_t size() const;
    const std::string& path() const { return _path; }
    // True when no regular file stood at the path: see above.
    bool leftAlone() const { return _leftAlone; }

private:
    struct IdentityHash {
        std::size_t operator()(const FileIdentity& id) const noexcept;
    };
    struct Entry {
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::uint64_t sample = 0;
        bool hasSha1 = false;
        std::array<unsigned char, 20> sha1{};
        std::int64_t lastSeenMs = 0;
    };

    void _load();
    std::string _serialize();

    const std::string _path;
    const std::int64_t _nowMs;
    mutable std::mutex _mutex;
    std::unordered_map<FileIdentity, Entry, IdentityHash> _entries;
    bool _dirty = false;
    bool _leftAlone = false;
};

}  // namespace kelvane
