/*
 * Implements the file hasher for POSIX systems with OpenSSL. sha1 streams the whole file through a
 * digest, while sample reads its two ends, or all of a small file. Both report a failed open or
 * read in the error text of their result, and both take identity, size and modification time from
 * the open descriptor, so the facts belong to the file actually read.
 */
#include "data/platform/file_hasher.h"
#include "data/platform/unique_fd.h"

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

std::optional<FileFacts> factsOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    FileFacts facts;
    facts.identity.volume = static_cast<std::uint64_t>(st.st_dev);
    facts.identity.idLow = static_cast<std::uint64_t>(st.st_ino);
    facts.size = static_cast<std::int64_t>(st.st_size);
    // Widened to 64 bits before multiplying; 5 s and 20 ns become 5000000020.
    facts.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return facts;
}

// Reads up to `count` bytes at `offset`, fewer only at the end of the file.
bool readAt(int fd, std::int64_t offset, std::size_t count, std::string& out) {
    // Appends behind what out already holds, so two calls can collect two ranges in one string.
    // After a failure out keeps its enlarged size and its content must not be used.
    std::size_t start = out.size();
    out.resize(start + count);
    std::size_t got = 0;
    while (got < count) {
        // pread may deliver less than asked, so each round goes on after the bytes already
        // received.
        ssize_t n = ::pread(fd, out.data() + start + got, count - got, offset + static_cast<off_t>(got));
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

class OpenSslFileHasher final : public FileHasher {
public:
    FileDigest sha1(const std::string& path) override {
        FileDigest result;
        UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.get() < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        // Compared with a second look after the last read; if this one fails, the digest is still
        // returned but without facts.
        std::optional<FileFacts> before = factsOf(file.get());
        ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1) {
            result.error = "SHA-1 is not available";
            return result;
        }
        std::vector<unsigned char> block(kBlockSize);
        for (;;) {
            ssize_t n = ::read(file.get(), block.data(), block.size());
            if (n == 0) break;
            if (n < 0) {
                // A read interrupted by a signal has consumed nothing and is simply repeated.
                if (errno == EINTR) continue;
                result.error = std::strerror(errno);
                return result;
            }
            EVP_DigestUpdate(ctx.get(), block.data(), static_cast<std::size_t>(n));
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx.get(), digest, &length);
        result.sha1 = toLowerHex(digest, length);
        // A write while we read leaves a digest of no version of the file;
        // it still serves this search, but must not be remembered.
        if (before && factsOf(file.get()) == before) result.facts = *before;
        return result;
    }

    FileSample sample(const std::string& path) override {
        FileSample result;
        UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        std::optional<FileFacts> facts;
        // factsOf runs only on an open descriptor, so errno comes from whichever call failed, open
        // or fstat.
        if (file.get() < 0 || !(facts = factsOf(file.get()))) {
            result.error = std::strerror(errno);
            return result;
        }
        result.facts = *facts;
        std::string bytes;
        const auto edge = static_cast<std::int64_t>(kSampleEdge);
        // Up to twice the edge the file is read whole, since its two ends would touch or overlap.
        // If the edge were 4, a 10-byte file would give bytes 0-3 and 6-9, and an 8-byte file all
        // its bytes in one call.
        bool ok = facts->size <= 2 * edge
                      ? readAt(file.get(), 0, static_cast<std::size_t>(2 * edge), bytes)
                      : readAt(file.get(), 0, kSampleEdge, bytes) &&
                            readAt(file.get(), facts->size - edge, kSampleEdge, bytes);
        if (!ok) {
            result.error = std::strerror(errno);
            return result;
        }
        result.bytes = std::move(bytes);
        return result;
    }
};

}  // namespace

// Built on the first call, which C++ makes thread-safe for a local static, and shared by all
// callers, who must not delete it.
FileHasher& realFileHasher() {
    static OpenSslFileHasher hasher;
    return hasher;
}

}  // namespace kelvane::platform
