#pragma once

#include <utility>

#include <unistd.h>

namespace kelvane::platform {

// Owns one POSIX file descriptor (stand-in files only) and closes it on
// every path. close() reports the result, which matters after writes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : _fd(fd) {}
    ~UniqueFd() { close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            close();
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }

    int get() const { return _fd; }
    bool close() {
        if (_fd < 0) return true;
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

}  // namespace kelvane::platform
