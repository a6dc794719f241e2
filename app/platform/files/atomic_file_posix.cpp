/*
 * Writes the content to a temporary file, syncs and closes it, renames it over the target and then
 * syncs the folder. A failure at any step up to the rename ends the call with a reason and leaves
 * the target as it was.
 */
#include "platform/files/atomic_file.h"
#include "platform/files/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/utils/path_text.h"

namespace kelvane::platform {
namespace {

std::string osError(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> replaceFileAtomically(const std::string& path, std::string_view content) {
    // The process id keeps two processes replacing the same path off each other's temporary file:
    // a.json in process 42 goes through a.json.42.tmp.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    {
        UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) return osError("cannot create", temp);
        // The sync must come before the rename, or after a power loss the new name could lead to
        // incomplete content.
        if (!writeAll(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.close()) {
            // Built before unlink, which may change errno.
            std::string reason = osError("cannot write", temp);
            ::unlink(temp.c_str());
            return reason;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = osError("cannot replace", path);
        ::unlink(temp.c_str());
        return reason;
    }
    // The rename itself lives in the folder's entry table; flush that too so
    // the new name survives a power loss. Failure here loses no data.
    const std::string folder = fromFsPath(toFsPath(path).parent_path());
    // A bare file name has no folder part, and open() rejects an empty path, hence the ".".
    UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return std::nullopt;
}

}  // namespace kelvane::platform
