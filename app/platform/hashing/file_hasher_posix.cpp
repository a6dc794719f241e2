/*
 * Hashes and samples files on Linux by plugging two small classes into the shared templates
 * sha1Alike and sampleFile. PosixFile supplies the bytes and the facts of an open file, and
 * OpenSslSha1 turns bytes into a digest. Both own their resource and can only be moved, so
 * descriptors and contexts are released on every path. Failures travel as an empty optional or
 * false, with the reason in an `error` string or, for sampling, left in errno for lastError().
 */
#include "platform/hashing/file_hasher.h"
#include "platform/hashing/file_sample.h"
#include "platform/hashing/sha1_alike.h"
#include "platform/files/unique_fd.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace kelvane::platform {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Asks the descriptor rather than the path, so the facts describe the object being read even after
// a rename. The inode fits in idLow, and idHigh keeps its default.
std::optional<FileFacts> factsOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    FileFacts facts;
    facts.identity.volume = static_cast<std::uint64_t>(st.st_dev);
    facts.identity.idLow = static_cast<std::uint64_t>(st.st_ino);
    facts.size = static_cast<std::int64_t>(st.st_size);
    facts.modifiedNs = unixNs(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return facts;
}

// A file read from its start, for the digest, or at two places, for a sample.
class PosixFile {
public:
    static std::optional<PosixFile> open(const std::string& path, std::string& error) {
        std::optional<PosixFile> file = openToSample(path);
        if (!file) {
            // errno still holds the reason from open(): the UniqueFd dropped on failure holds -1,
            // so no close() runs that could overwrite it.
            error = lastError();
            return std::nullopt;
        }
        ::posix_fadvise(file->_fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        return file;
    }

    static std::optional<PosixFile> openToSample(const std::string& path) {
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) return std::nullopt;
        return PosixFile(std::move(fd));
    }

    static std::string lastError() { return std::strerror(errno); }

    std::optional<FileFacts> facts() const { return factsOf(_fd.get()); }

    // Appends to `out` and keeps what is already there. pread leaves the descriptor's own position
    // alone, so this does not disturb read(). If the file ends early, `out` is cut to what
    // arrived: with 4096 bytes present and 1000 more found, it ends at 5096.
    bool readAt(std::int64_t offset, std::size_t count, std::string& out) {
        std::size_t start = out.size();
        out.resize(start + count);
        std::size_t got = 0;
        while (got < count) {
            ssize_t n = ::pread(_fd.get(), out.data() + start + got, count - got, offset + static_cast<off_t>(got));
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        out.resize(start + got);
        return true;
    }

    // Loops because one read() may return less than asked. After success, `got` below `size`
    // therefore means the end of the file, and not merely a short read.
    bool read(unsigned char* buffer, std::size_t size, std::size_t& got, std::string& error) {
        got = 0;
        while (got < size) {
            ssize_t n = ::read(_fd.get(), buffer + got, size - got);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                error = std::strerror(errno);
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    explicit PosixFile(UniqueFd fd) : _fd(std::move(fd)) {}
    UniqueFd _fd;
};

class OpenSslSha1 {
public:
    static std::optional<OpenSslSha1> start(std::string& error) {
        OpenSslSha1 sha1;
        if (!sha1._ctx || EVP_DigestInit_ex(sha1._ctx.get(), EVP_sha1(), nullptr) != 1) {
            error = "SHA-1 is not available";
            return std::nullopt;
        }
        return sha1;
    }

    // The copy carries on from the bytes hashed so far, and afterwards the two states advance
    // independently.
    std::optional<OpenSslSha1> copy(std::string& error) const {
        OpenSslSha1 other;
        if (!other._ctx || EVP_MD_CTX_copy_ex(other._ctx.get(), _ctx.get()) != 1) {
            error = "SHA-1 state could not be copied";
            return std::nullopt;
        }
        return other;
    }

    bool update(const unsigned char* data, std::size_t size, std::string& error) {
        if (EVP_DigestUpdate(_ctx.get(), data, size) == 1) return true;
        error = "SHA-1 failed";
        return false;
    }

    std::optional<std::string> finish(std::string& error) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // This ends the context, which takes no further update. `length` comes back as 20 for
        // SHA-1, giving 40 digits.
        if (EVP_DigestFinal_ex(_ctx.get(), digest, &length) != 1) {
            error = "SHA-1 failed";
            return std::nullopt;
        }
        return toLowerHex(digest, length);
    }

private:
    OpenSslSha1() : _ctx(EVP_MD_CTX_new()) {}
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> _ctx;
};

class OpenSslFileHasher final : public FileHasher {
public:
    FileDigest sha1(const std::string& path, std::stop_token stop) override {
        return sha1Alike<PosixFile, OpenSslSha1>({path}, stop).front();
    }

    std::vector<FileDigest> sha1OfAlike(const std::vector<std::string>& paths, std::stop_token stop) override {
        return sha1Alike<PosixFile, OpenSslSha1>(paths, stop);
    }

    FileSample sample(const std::string& path, const KnownFacts& known) override {
        FileSample result;
        sampleFile<PosixFile>(path, known, result);
        return result;
    }
};

}  // namespace

FileHasher& realFileHasher() {
    // Built on the first call, which C++ makes safe between threads. It has no fields, so
    // simultaneous calls share no state through it.
    static OpenSslFileHasher hasher;
    return hasher;
}

}  // namespace kelvane::platform
