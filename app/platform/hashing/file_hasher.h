#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "domain/entities/file_identity.h"

namespace kelvane::platform {

// What an open file says about itself: the keys a remembered digest is filed
// under. Read from the handle the content is read through, so the keys and
// the bytes belong to the same object even if the path is swapped meanwhile.
struct FileFacts {
    FileIdentity identity;  // unknown when the file changed while it was read
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;  // last write, ns since 1970-01-01 UTC (100 ns steps on Windows)

    bool operator==(const FileFacts&) const = default;
};

// The digest of one file, the reason it could not be read, or that the
// caller's stop request ended the read first.
struct FileDigest {
    std::optional<std::string> sha1;  // 40 lower-case hexadecimal digits
    std::string error;                // the OS message when `sha1` is empty and the read was not stopped
    bool stopped = false;             // asked to stop before the last byte: no digest, and no failure
    FileFacts facts;
};

// The first and the last kSampleEdge bytes of a file (the whole file when it
// is no longer than both together): cheap to read, and enough to tell most
// files of one size apart without reading them whole.
struct FileSample {
    std::optional<std::string> bytes;
    std::string error;  // the OS message when `bytes` is empty and nothing was known
    FileFacts facts;
};

// Asked with an open file's facts before any byte of it is read: true when
// the caller already knows what it needs of this version of the file.
using KnownFacts = std::function<bool(const FileFacts&)>;

// SHA-1 of a file's whole content, streamed in 64 KiB blocks so memory does
// not grow with the file. Abstract so tests can stage files that refuse to be
// read, which Wine and root cannot be made to do reliably.
class FileHasher {
public:
    static constexpr std::size_t kBlockSize = 65536;
    static constexpr std::size_t kSampleEdge = 4096;

    virtual ~FileHasher() = default;

    // Every byte is hashed; nothing is sampled. `facts` stay unknown when
    // the size or time changed between opening and the last byte. A file of
    // gigabytes takes seconds, so `stop` is looked at before every block:
    // once it is requested, at most one more block is read and the digest
    // comes back `stopped`. Safe to call from several threads at once.
    virtual FileDigest sha1(const std::string& path, std::stop_token stop = {}) = 0;

    // The digests of files of one size that are likely copies of each other,
    // in the order of `paths`: the same as `sha1` of each, but a real hasher
    // reads the files side by side and hashes each distinct content once.
    // After `stop`, each file not yet finished comes back `stopped`. Safe to
    // call from several threads at once.
    virtual std::vector<FileDigest> sha1OfAlike(const std::vector<std::string>& paths, std::stop_token stop = {});

    // When `known` says yes to the facts, no byte is read: `bytes` and
    // `error` stay empty. Safe to call from several threads at once.
    virtual FileSample sample(const std::string& path, const KnownFacts& known = {}) = 0;
};

// OpenSSL libcrypto on Linux, Windows CNG on Windows.
FileHasher& realFileHasher();

// `bytes` as lower-case hexadecimal digits.
std::string toLowerHex(const unsigned char* bytes, std::size_t count);

// A time of whole seconds and nanoseconds since 1970 as one count of
// nanoseconds. A file stamped before 1677 or after 2262 (ext4 allows 2446)
// is held at the edge of what 64 bits can say, not wrapped round.
std::int64_t unixNs(std::int64_t seconds, std::int64_t nanoseconds);

}  // namespace kelvane::platform
