#include "platform/files/regular_file.h"
#include "platform/files/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvane::platform {
namespace {

RegularFileRead failed() {
    RegularFileRead result;
    result.error = std::strerror(errno);
    return result;
}

RegularFileRead withStatus(RegularFileStatus status) {
    RegularFileRead result;
    result.status = status;
    return result;
}

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // A look before opening, so a device is not even opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? withStatus(RegularFileStatus::missing) : failed();
    if (!S_ISREG(st.st_mode)) return withStatus(RegularFileStatus::notRegular);
    // O_NONBLOCK: a pipe swapped in since opens at once instead of waiting
    // for a writer; a regular file reads the same with it.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT ? withStatus(RegularFileStatus::missing) : failed();
    if (::fstat(fd.get(), &st) != 0) return failed();
    if (!S_ISREG(st.st_mode)) return withStatus(RegularFileStatus::notRegular);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return withStatus(RegularFileStatus::tooLarge);

    RegularFileRead result;
    result.content.reserve(static_cast<std::size_t>(st.st_size));
    char block[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed();
        }
        // It may have grown since it was measured.
        if (result.content.size() + static_cast<std::size_t>(n) > maxBytes) {
            return withStatus(RegularFileStatus::tooLarge);
        }
        result.content.append(block, static_cast<std::size_t>(n));
    }
    result.status = RegularFileStatus::read;
    return result;
}

}  // namespace kelvane::platform
