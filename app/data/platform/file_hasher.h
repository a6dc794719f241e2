#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kelvane::platform {

// The digest of one file, or the reason it could not be read.
struct FileDigest {
    std::optional<std::string> sha1;  // 40 lower-case hexadecimal digits
    std::string error;                // the OS message when `sha1` is empty
};

// SHA-1 of a file's whole content, streamed in 64 KiB blocks so memory does
// not grow with the file. Abstract so tests can stage files that refuse to be
// read, which Wine and root cannot be made to do reliably.
class FileHasher {
public:
    static constexpr std::size_t kBlockSize = 65536;

    virtual ~FileHasher() = default;

    // Every byte is hashed; nothing is sampled. Safe to call from several
    // threads at once.
    virtual FileDigest sha1(const std::string& path) = 0;
};

// OpenSSL libcrypto on Linux, Windows CNG on Windows.
FileHasher& realFileHasher();

// `bytes` as lower-case hexadecimal digits.
std::string toLowerHex(const unsigned char* bytes, std::size_t count);

}  // namespace kelvane::platform
