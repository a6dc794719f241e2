/*
 * Lists, probes and deletes through POSIX calls and reports failed ones as strerror text in the
 * result. A listing opens the folder once and reads each entry's metadata relative to that open
 * descriptor. Probing uses stat and so follows links, while listing and deletion look at the link
 * itself. The one shared instance has no fields, so calls share no state through it.
 */
#include "data/platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvane::platform {
namespace {

std::int64_t toMs(const struct timespec& t) {
    // Whole seconds plus the truncated rest: 5 s and 250999999 ns give 5250.
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

EntryType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryType::file;
    if (S_ISDIR(mode)) return EntryType::directory;
    if (S_ISLNK(mode)) return EntryType::link;
    return EntryType::other;
}

class PosixFileSystem final : public FileSystem {
public:
    DirListing list(const std::string& dir) override {
        DirListing result;
        DIR* d = ::opendir(dir.c_str());
        if (!d) {
            result.error = std::strerror(errno);
            return result;
        }
        int fd = ::dirfd(d);
        for (;;) {
            // readdir returns null both at the end and on failure, and only errno tells them
            // apart, so it is cleared before each call. Entries read before a failure stay in the
            // result.
            errno = 0;
            struct dirent* e = ::readdir(d);
            if (!e) {
                if (errno != 0) result.error = std::strerror(errno);
                break;
            }
            // Skips "." and ".." only; other dot names such as ".git" are listed.
            if (e->d_name[0] == '.' &&
                (e->d_name[1] == '\0' || (e->d_name[1] == '.' && e->d_name[2] == '\0'))) {
                continue;
            }
            DirEntry entry;
            entry.name = e->d_name;
            // fstatat relative to the open folder: no path re-resolution per
            // file, and AT_SYMLINK_NOFOLLOW keeps links as links.
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.type = typeOf(st.st_mode);
                if (entry.type == EntryType::file) entry.size = static_cast<std::int64_t>(st.st_size);
                entry.modifiedMs = toMs(st.st_mtim);
            } else {
                entry.statError = std::strerror(errno);
                // Without metadata the type falls back on what readdir gave; DT_UNKNOWN, which
                // some file systems report, becomes other.
                entry.type = e->d_type == DT_DIR ? EntryType::directory
                           : e->d_type == DT_LNK ? EntryType::link
                           : e->d_type == DT_REG ? EntryType::file
                                                 : EntryType::other;
            }
            result.entries.push_back(std::move(entry));
        }
        ::closedir(d);
        return result;
    }

    bool directoryExists(const std::string& path) override {
        struct stat st {};
        return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    RemoveResult removeFile(const std::string& path) override {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) return {RemoveStatus::missing, {}};
            return {RemoveStatus::failed, std::strerror(errno)};
        }
        // lstat sees a link to a directory as a link, so such a link goes on to unlink.
        if (S_ISDIR(st.st_mode)) return {RemoveStatus::missing, {}};
        if (::unlink(path.c_str()) != 0) {
            // The file can vanish between lstat and unlink; that too counts as missing.
            if (errno == ENOENT) return {RemoveStatus::missing, {}};
            return {RemoveStatus::failed, std::strerror(errno)};
        }
        return {RemoveStatus::removed, {}};
    }

    DirectoryProbe probeDirectory(const std::string& path) override {
        DirectoryProbe probe;
        if (path.empty()) return probe;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            probe.exists = S_ISDIR(st.st_mode);
        } else if (errno != ENOENT && errno != ENOTDIR) {
            probe.error = std::strerror(errno);
        }
        return probe;
    }
};

}  // namespace

FileSystem& realFileSystem() {
    static PosixFileSystem fs;
    return fs;
}

}  // namespace kelvane::platform
