#include "data/platform/file_hasher.h"
#include "data/platform/unique_fd.h"

#include <fcntl.h>
#include <openssl/evp.h>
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

class OpenSslFileHasher final : public FileHasher {
public:
    FileDigest sha1(const std::string& path) override {
        FileDigest result;
        UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.get() < 0) {
            result.error = std::strerror(errno);
            return result;
        }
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
        return result;
    }
};

}  // namespace

FileHasher& realFileHasher() {
    static OpenSslFileHasher hasher;
    return hasher;
}

}  // namespace kelvane::platform
