/*
 * Computes the SHA-1 of a file through Windows CNG and returns it as hex text. One process-wide
 * hasher opens the algorithm provider when it is built and keeps the status, so a failed open is
 * reported by each later call rather than at construction. A call opens the file, creates a hash
 * object, feeds it block by block and finishes it. Failures come back as text in the result's
 * error field.
 */
#include "data/platform/file_hasher.h"

#include <windows.h>
#include <bcrypt.h>

#include <vector>

#include "data/platform/wide_string.h"

namespace kelvane::platform {
namespace {

// Closes the file on every return path of sha1. The empty value is INVALID_HANDLE_VALUE, since
// that, not null, is what CreateFileW returns on failure.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) noexcept : _h(h) {}
    ~FileHandle() {
        if (_h != INVALID_HANDLE_VALUE) CloseHandle(_h);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const noexcept { return _h; }

private:
    HANDLE _h;
};

class HashHandle {
public:
    HashHandle() = default;
    ~HashHandle() {
        if (_h) BCryptDestroyHash(_h);
    }
    HashHandle(const HashHandle&) = delete;
    HashHandle& operator=(const HashHandle&) = delete;
    BCRYPT_HASH_HANDLE* out() noexcept { return &_h; }
    BCRYPT_HASH_HANDLE get() const noexcept { return _h; }

private:
    BCRYPT_HASH_HANDLE _h = nullptr;
};

std::string ntStatusMessage(NTSTATUS status) {
    // The prefix takes 11 characters and %08lX eight digits, so 20 bytes with the terminator fit
    // in 32.
    char text[32];
    wsprintfA(text, "NTSTATUS 0x%08lX", static_cast<unsigned long>(status));
    return text;
}

class CngFileHasher final : public FileHasher {
public:
    CngFileHasher() noexcept {
        _openStatus = BCryptOpenAlgorithmProvider(&_algorithm, BCRYPT_SHA1_ALGORITHM, nullptr, 0);
    }
    ~CngFileHasher() override {
        if (_algorithm) BCryptCloseAlgorithmProvider(_algorithm, 0);
    }

    // The provider handle may be shared between threads; each file gets its
    // own hash object.
    FileDigest sha1(const std::string& path) noexcept override {
        FileDigest result;
        try {
            if (!BCRYPT_SUCCESS(_openStatus)) {
                result.error = "SHA-1 is not available: " + ntStatusMessage(_openStatus);
                return result;
            }
            // Full sharing lets a file that others hold open for writing or deletion still be
            // read, so the hash covers the bytes met during the reads, not a frozen snapshot.
            FileHandle file(CreateFileW(toWidePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                        nullptr));
            if (file.get() == INVALID_HANDLE_VALUE) {
                result.error = win32ErrorMessage(GetLastError());
                return result;
            }
            HashHandle hash;
            NTSTATUS status = BCryptCreateHash(_algorithm, hash.out(), nullptr, 0, nullptr, 0, 0);
            if (!BCRYPT_SUCCESS(status)) {
                result.error = ntStatusMessage(status);
                return result;
            }
            std::vector<unsigned char> block(kBlockSize);
            for (;;) {
                DWORD read = 0;
                if (!ReadFile(file.get(), block.data(), static_cast<DWORD>(block.size()), &read,
                              nullptr)) {
                    result.error = win32ErrorMessage(GetLastError());
                    return result;
                }
                // A successful read of zero bytes is the end of the file. An empty file stops here
                // at once and still gets a digest, that of no input.
                if (read == 0) break;
                status = BCryptHashData(hash.get(), block.data(), read, 0);
                if (!BCRYPT_SUCCESS(status)) {
                    result.error = ntStatusMessage(status);
                    return result;
                }
            }
            // A SHA-1 digest is 20 bytes, which become 40 hex digits.
            unsigned char digest[20];
            status = BCryptFinishHash(hash.get(), digest, sizeof digest, 0);
            if (!BCRYPT_SUCCESS(status)) {
                result.error = ntStatusMessage(status);
                return result;
            }
            result.sha1 = toLowerHex(digest, sizeof digest);
        } catch (const std::bad_alloc&) {
            result.error = "out of memory";
        }
        return result;
    }

private:
    BCRYPT_ALG_HANDLE _algorithm = nullptr;
    NTSTATUS _openStatus = 0;
};

}  // namespace

FileHasher& realFileHasher() {
    static CngFileHasher hasher;
    return hasher;
}

}  // namespace kelvane::platform
