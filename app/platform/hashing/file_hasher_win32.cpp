/*
 * Hashes and samples files on Windows by plugging two small classes into the shared templates
 * sha1Alike and sampleFile. Win32File supplies the bytes and the facts of an open file, and
 * CngSha1 turns bytes into a digest, with its hash object created from the one provider of the
 * process. Handles sit in move-only owners, so they are closed on every path. Failures travel as
 * an empty optional or false, with the reason in an `error` string or, for sampling, left as the
 * thread's last error for lastError().
 */
#include "platform/hashing/file_hasher.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/hashing/file_sample.h"
#include "platform/hashing/sha1_alike.h"
#include "platform/files/windows_attributes.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

// INVALID_HANDLE_VALUE, not null, marks the empty state, because that is what CreateFileW returns
// on failure. A moved-from object is set to it, so the handle is closed once.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) noexcept : _h(h) {}
    ~FileHandle() {
        if (_h != INVALID_HANDLE_VALUE) CloseHandle(_h);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept : _h(std::exchange(other._h, INVALID_HANDLE_VALUE)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            if (_h != INVALID_HANDLE_VALUE) CloseHandle(_h);
            _h = std::exchange(other._h, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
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
    HashHandle(HashHandle&& other) noexcept : _h(std::exchange(other._h, nullptr)) {}
    HashHandle& operator=(HashHandle&& other) noexcept {
        if (this != &other) {
            if (_h) BCryptDestroyHash(_h);
            _h = std::exchange(other._h, nullptr);
        }
        return *this;
    }
    // For calls that create a hash and store its handle here. Use it only on an empty object: a
    // handle already held would be overwritten without being destroyed.
    BCRYPT_HASH_HANDLE* out() noexcept { return &_h; }
    BCRYPT_HASH_HANDLE get() const noexcept { return _h; }

private:
    BCRYPT_HASH_HANDLE _h = nullptr;
};

// A FILETIME comes as two 32-bit halves. They are joined unsigned, so the shift cannot run into
// the sign bit, and only then taken as signed ticks.
std::int64_t unixNs(const FILETIME& t) {
    return windowsTimeToUnixNs(
        static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime));
}

// The basic query must succeed, while the extended one further down is optional: where it fails,
// the short identity stays and idHigh keeps its default.
std::optional<FileFacts> factsOf(HANDLE file) noexcept {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
    FileFacts facts;
    facts.identity.volume = info.dwVolumeSerialNumber;
    facts.identity.idLow = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // ReFS needs all 128 bits of the ID to tell files apart; where the
    // system offers them, they (and the 64-bit serial) replace the short form.
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
        facts.identity.volume = id.VolumeSerialNumber;
        // The identifier is an array of 16 bytes, so its halves are copied bytewise into the two
        // 64-bit fields.
        std::memcpy(&facts.identity.idLow, id.FileId.Identifier, 8);
        std::memcpy(&facts.identity.idHigh, id.FileId.Identifier + 8, 8);
    }
    facts.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    facts.modifiedNs = unixNs(info.ftLastWriteTime);
    return facts;
}

// Sharing all three kinds of access lets other programs go on writing, renaming or deleting the
// file while it is open here. It also allows opening a file that another program already holds for
// writing, if that program shares reading.
HANDLE openForReading(const std::string& path, DWORD flags) {
    return CreateFileW(toWidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, flags, nullptr);
}

std::string ntStatusMessage(NTSTATUS status) {
    // The text needs 20 bytes with its terminator, as in "NTSTATUS 0xC0000022".
    char text[32];
    wsprintfA(text, "NTSTATUS 0x%08lX", static_cast<unsigned long>(status));
    return text;
}

// One provider for the process: it may be shared between threads, and each
// file gets its own hash object.
class CngProvider {
public:
    // A constructor cannot return a failure, so the status is kept, and each CngSha1::start checks
    // it before using the algorithm handle.
    CngProvider() noexcept { _status = BCryptOpenAlgorithmProvider(&_algorithm, BCRYPT_SHA1_ALGORITHM, nullptr, 0); }
    ~CngProvider() {
        if (_algorithm) BCryptCloseAlgorithmProvider(_algorithm, 0);
    }
    CngProvider(const CngProvider&) = delete;
    CngProvider& operator=(const CngProvider&) = delete;

    static const CngProvider& instance() {
        // Opened on the first use and kept until the process ends. The attempt is made once, so a
        // failure is reported again to every later start.
        static CngProvider provider;
        return provider;
    }
    BCRYPT_ALG_HANDLE algorithm() const { return _algorithm; }
    NTSTATUS status() const { return _status; }

private:
    BCRYPT_ALG_HANDLE _algorithm = nullptr;
    NTSTATUS _status = 0;
};

// A file read from its start, for the digest, or at two places, for a sample.
class Win32File {
public:
    static std::optional<Win32File> open(const std::string& path, std::string& error) {
        return opened(openForReading(path, FILE_FLAG_SEQUENTIAL_SCAN), &error);
    }

    static std::optional<Win32File> openToSample(const std::string& path) {
        // No sequential hint here, as a sample jumps from the start of the file to its end. The
        // null `error` leaves the reason to be fetched through lastError().
        return opened(openForReading(path, FILE_ATTRIBUTE_NORMAL), nullptr);
    }

    static std::string lastError() { return win32ErrorMessage(GetLastError()); }

    std::optional<FileFacts> facts() const { return factsOf(_file.get()); }

    // Appends to `out`, and cuts it to what arrived if the file ends early. On a synchronous
    // handle like this one, a read with an OVERLAPPED also moves the handle's own position, so a
    // later read() would not start at the beginning.
    bool readAt(std::int64_t offset, std::size_t count, std::string& out) {
        std::size_t start = out.size();
        out.resize(start + count);
        std::size_t got = 0;
        while (got < count) {
            OVERLAPPED at{};
            auto position = static_cast<std::uint64_t>(offset) + got;
            // The position is split into 32-bit halves: 4294967306 becomes Offset 10 and
            // OffsetHigh 1.
            at.Offset = static_cast<DWORD>(position);
            at.OffsetHigh = static_cast<DWORD>(position >> 32);
            DWORD read = 0;
            if (!ReadFile(_file.get(), out.data() + start + got, static_cast<DWORD>(count - got), &read, &at)) {
                // With an OVERLAPPED, reading at or past the end is reported as this error instead
                // of a success with 0 bytes, so it ends the loop like the check below.
                if (GetLastError() == ERROR_HANDLE_EOF) break;
                return false;
            }
            if (read == 0) break;
            got += read;
        }
        out.resize(start + got);
        return true;
    }

    // Fills the buffer as far as the file allows. After success, `got` below `size` means the end
    // of the file.
    bool read(unsigned char* buffer, std::size_t size, std::size_t& got, std::string& error) {
        got = 0;
        while (got < size) {
            DWORD read = 0;
            if (!ReadFile(_file.get(), buffer + got, static_cast<DWORD>(size - got), &read, nullptr)) {
                error = win32ErrorMessage(GetLastError());
                return false;
            }
            if (read == 0) break;
            got += read;
        }
        return true;
    }

private:
    explicit Win32File(FileHandle file) : _file(std::move(file)) {}

    // Takes ownership of `handle`. Must directly follow the open, since the last error is read
    // here; on failure the empty FileHandle closes nothing, so that error also survives for a
    // caller who passed no `error`.
    static std::optional<Win32File> opened(HANDLE handle, std::string* error) {
        FileHandle file(handle);
        if (file.get() == INVALID_HANDLE_VALUE) {
            if (error) *error = lastError();
            return std::nullopt;
        }
        return Win32File(std::move(file));
    }

    FileHandle _file;
};

class CngSha1 {
public:
    static std::optional<CngSha1> start(std::string& error) {
        const CngProvider& provider = CngProvider::instance();
        if (!BCRYPT_SUCCESS(provider.status())) {
            error = "SHA-1 is not available: " + ntStatusMessage(provider.status());
            return std::nullopt;
        }
        CngSha1 sha1;
        // With no buffer given for the hash object, CNG allocates it and frees it in
        // BCryptDestroyHash. The copy below relies on the same.
        NTSTATUS status = BCryptCreateHash(provider.algorithm(), sha1._hash.out(), nullptr, 0, nullptr, 0, 0);
        if (!BCRYPT_SUCCESS(status)) {
            error = ntStatusMessage(status);
            return std::nullopt;
        }
        return sha1;
    }

    // Duplicates the running state, so both objects continue from the bytes hashed so far without
    // affecting each other.
    std::optional<CngSha1> copy(std::string& error) const {
        CngSha1 other;
        NTSTATUS status = BCryptDuplicateHash(_hash.get(), other._hash.out(), nullptr, 0, 0);
        if (!BCRYPT_SUCCESS(status)) {
            error = ntStatusMessage(status);
            return std::nullopt;
        }
        return other;
    }

    bool update(const unsigned char* data, std::size_t size, std::string& error) {
        if (size == 0) return true;
        // The const_cast is needed only because the parameter is declared non-const; the call just
        // reads the data.
        NTSTATUS status = BCryptHashData(_hash.get(), const_cast<PUCHAR>(data), static_cast<ULONG>(size), 0);
        if (BCRYPT_SUCCESS(status)) return true;
        error = ntStatusMessage(status);
        return false;
    }

    std::optional<std::string> finish(std::string& error) {
        unsigned char digest[20];
        // The size passed must equal the digest length, 20 bytes for SHA-1. The hash object takes
        // no more data afterwards.
        NTSTATUS status = BCryptFinishHash(_hash.get(), digest, sizeof digest, 0);
        if (!BCRYPT_SUCCESS(status)) {
            error = ntStatusMessage(status);
            return std::nullopt;
        }
        return toLowerHex(digest, sizeof digest);
    }

private:
    CngSha1() = default;
    HashHandle _hash;
};

class CngFileHasher final : public FileHasher {
public:
    FileDigest sha1(const std::string& path, std::stop_token stop) noexcept override {
        // The method is noexcept, so running out of memory must be caught here to become an
        // ordinary error; let through, it would end the process.
        try {
            return sha1Alike<Win32File, CngSha1>({path}, stop).front();
        } catch (const std::bad_alloc&) {
            FileDigest result;
            result.error = "out of memory";
            return result;
        }
    }

    std::vector<FileDigest> sha1OfAlike(const std::vector<std::string>& paths, std::stop_token stop) override {
        return sha1Alike<Win32File, CngSha1>(paths, stop);
    }

    FileSample sample(const std::string& path, const KnownFacts& known) noexcept override {
        // Declared outside the try block, so facts filled in before memory ran out are still
        // returned along with the error.
        FileSample result;
        try {
            sampleFile<Win32File>(path, known, result);
        } catch (const std::bad_alloc&) {
            result.error = "out of memory";
        }
        return result;
    }
};

}  // namespace

FileHasher& realFileHasher() {
    static CngFileHasher hasher;
    return hasher;
}

}  // namespace kelvane::platform
