/*
 * Keeps one descriptor for both reading and appending, so the last-byte check and the writes reach
 * the same file even if its path is renamed meanwhile.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/append_file.h"
#include "platform/files/unique_fd.h"

namespace kelvane::platform {
namespace {

class PosixAppendFile final : public AppendFile {
public:
    explicit PosixAppendFile(UniqueFd fd) : _fd(std::move(fd)) {}

    bool endsWith(char c) override {
        // A failed stat or read answers false, just as a different last byte does. With 10 bytes
        // in the file, the byte at offset 9 is read.
        struct stat info {};
        if (::fstat(_fd.get(), &info) != 0) return false;
        if (info.st_size == 0) return true;
        char last = 0;
        return ::pread(_fd.get(), &last, 1, info.st_size - 1) == 1 && last == c;
    }

    std::optional<std::string> append(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t written = ::write(_fd.get(), bytes.data(), bytes.size());
            if (written < 0) {
                // An interrupted write took no bytes, so repeating it duplicates nothing.
                if (errno == EINTR) continue;
                return std::strerror(errno);
            }
            // A write may take only part: of 100 bytes with 60 taken, the last 40 go next.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return std::nullopt;
    }

    void sync() override { ::fdatasync(_fd.get()); }

private:
    UniqueFd _fd;
};

}  // namespace

std::unique_ptr<AppendFile> AppendFile::open(const std::string& path, std::string* error) {
    // The read access is for endsWith(); 0600 applies only when this call creates the file.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        if (error) *error = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<PosixAppendFile>(std::move(fd));
}

}  // namespace kelvane::platform
