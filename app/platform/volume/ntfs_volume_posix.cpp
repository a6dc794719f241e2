#include "platform/volume/ntfs_volume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/unique_fd.h"

namespace kelvane::platform {
namespace {

class ImageBytes final : public VolumeBytes {
public:
    explicit ImageBytes(UniqueFd fd) : _fd(std::move(fd)) {}

    std::optional<std::string> read(std::uint64_t offset, std::span<std::byte> into) override {
        std::size_t done = 0;
        while (done < into.size()) {
            ssize_t n = ::pread(_fd.get(), into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::strerror(errno);
            if (n == 0) return "the image ends before offset " + std::to_string(offset + done);
            done += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }

private:
    UniqueFd _fd;
};

}  // namespace

NtfsVolume openNtfsImage(const std::string& path) {
    NtfsVolume volume;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        volume.error = std::strerror(errno);
        return volume;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        volume.error = "not an image file";
        return volume;
    }
    volume.bytes = std::make_unique<ImageBytes>(std::move(fd));
    return volume;
}

NtfsVolume openNtfsVolumeOf(const std::string&) {
    NtfsVolume volume;
    volume.error = "only Windows volumes can be read this way";
    return volume;
}

}  // namespace kelvane::platform
