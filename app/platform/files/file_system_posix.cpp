#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/hashing/file_hasher.h"
#include "platform/files/unique_fd.h"
#include "platform/files/verbatim_path.h"

namespace kelvane::platform {
namespace {

EntryType typeOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryType::file;
    if (S_ISDIR(mode)) return EntryType::directory;
    if (S_ISLNK(mode)) return EntryType::link;
    return EntryType::other;
}

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), 0, static_cast<std::uint64_t>(st.st_ino)};
}

bool isGone(int error) { return error == ENOENT || error == ENOTDIR; }

// Where an open folder really is, whatever path led to it.
std::optional<std::string> pathOfFd(int fd) {
    char buffer[PATH_MAX + 1];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = ::readlink(link.c_str(), buffer, PATH_MAX);
    if (n <= 0) return std::nullopt;
    return std::string(buffer, static_cast<size_t>(n));
}

std::string joinFinal(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The folder part and the last name of a path; the name is empty when the
// path ends in a separator, "." or "..", which name no single entry.
std::pair<std::string, std::string> splitLast(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    auto cut = trimmed.rfind('/');
    std::string dir = cut == std::string::npos ? "." : cut == 0 ? "/" : trimmed.substr(0, cut);
    std::string name = cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
    if (!isJoinableName(name)) name.clear();
    return {dir, name};
}

// The folder the last removal on this thread went through, kept open.
struct HeldFolder {
    std::string path;
    UniqueFd fd;
};

// A regular file opened for reading, its last name not followed, and only
// while it is the object `expected` names. O_NONBLOCK keeps a FIFO put in its
// place from holding the open until a writer comes.
struct OpenedFile {
    UniqueFd fd;
    std::int64_t size = 0;
    std::string error;
    bool replaced = false;
    FileIdentity identity{};
};

OpenedFile openExpectedFile(const std::string& path, const FileIdentity& expected) {
    OpenedFile opened{UniqueFd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)), 0, {}};
    if (opened.fd.get() < 0) {
        opened.replaced = errno == ELOOP;
        opened.error = errno == ELOOP ? "now a link: not followed" : std::strerror(errno);
        return opened;
    }
    struct stat st {};
    if (::fstat(opened.fd.get(), &st) != 0) {
        opened.error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        opened.error = "no longer a file";
    } else if (expected.known() && identityOf(st) != expected) {
        opened.replaced = true;
        opened.error = "replaced since the scan";
    }
    if (!opened.error.empty()) {
        opened.fd = UniqueFd(-1);
        return opened;
    }
    opened.size = st.st_size;
    opened.identity = identityOf(st);
    return opened;
}

// Fills `block` as far as the file goes; false on a read error.
bool readBlock(int fd, std::vector<char>& block, std::size_t& got) {
    got = 0;
    while (got < block.size()) {
        ssize_t n = ::read(fd, block.data() + got, block.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Every entry of an open folder but "." and "..", read by getdents64 straight
// into a buffer on the stack: no DIR to allocate, and none of the checks
// fdopendir makes with system calls of its own. `each` returns false to stop.
// Nullopt when the listing ended or was stopped, else the OS message.
template <typename Each>
std::optional<std::string> forEachEntry(int fd, Each&& each) {
    alignas(struct dirent64) char buffer[32 * 1024];
    for (;;) {
        ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n == 0) return std::nullopt;
        if (n < 0) return std::strerror(errno);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += e->d_reclen;
            if (e->d_name[0] == '.' && (e->d_name[1] == '\0' || (e->d_name[1] == '.' && e->d_name[2] == '\0'))) {
                continue;
            }
            if (!each(*e)) return std::nullopt;
        }
    }
}

// A size walk's folder: its descriptor, or why it could not be opened.
class PosixOpenFolder final : public OpenFolder {
public:
    PosixOpenFolder(int fd, int error) : fd(fd), error(fd < 0 ? error : 0) {}
    UniqueFd fd;
    int error;
};

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<OpenFolder> openFolder(const std::string& path) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        return std::make_unique<PosixOpenFolder>(fd, error);
    }

    // O_NOFOLLOW, relative to the held parent when there is one: a link
    // found there now is refused whatever the listing saw.
    std::unique_ptr<OpenFolder> openSubfolder(const OpenFolder* parent, std::string_view name, const std::string& path,
                                              const FileIdentity&) override {
        constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
        int fd = parent
                     ? ::openat(static_cast<const PosixOpenFolder*>(parent)->fd.get(), std::string(name).c_str(), flags)
                     : ::open(path.c_str(), flags);
        int error = errno;
        return std::make_unique<PosixOpenFolder>(fd, error);
    }

    // The kind from the listing itself where the file system gives it: a
    // folder or a link then costs no system call, and only files (and the
    // unknown) are stat'ed.
    std::optional<std::string> listSizes(OpenFolder& folder,
                                         const std::function<bool(const SizedEntry&)>& each) override {
        auto& open = static_cast<PosixOpenFolder&>(folder);
        if (open.fd.get() < 0) return std::strerror(open.error);
        return forEachEntry(open.fd.get(), [&](const struct dirent64& e) {
            SizedEntry entry{e.d_name};
            if (e.d_type == DT_DIR) {
                entry.type = EntryType::directory;
            } else if (e.d_type == DT_LNK) {
                entry.type = EntryType::link;
            } else {
                struct stat st {};
                if (::fstatat(open.fd.get(), e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    entry.type = typeOf(st.st_mode);
                    if (entry.type == EntryType::file) {
                        entry.size = static_cast<std::int64_t>(st.st_size);
                        entry.identity = identityOf(st);
                        entry.links = static_cast<std::uint32_t>(st.st_nlink);
                    }
                } else {
                    entry.statFailed = true;
                    entry.type = e.d_type == DT_REG ? EntryType::file : EntryType::other;
                }
            }
            return each(entry);
        });
    }

    DirListing list(const std::string& dir, const FileIdentity& expected) override {
        DirListing result;
        int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        if (expected.known()) flags |= O_NOFOLLOW;
        UniqueFd folder(::open(dir.c_str(), flags));
        if (folder.get() < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        if (expected.known()) {
            struct stat st {};
            if (::fstat(folder.get(), &st) != 0 || identityOf(st) != expected) {
                result.error = "the folder was replaced after it was listed";
                return result;
            }
        }
        // Most folders hold a few dozen entries; growing from one by doubling
        // moved each entry five times.
        result.entries.reserve(32);
        result.error = forEachEntry(folder.get(), [&](const struct dirent64& e) {
            DirEntry entry;
            entry.name = e.d_name;
            // fstatat relative to the open folder: no path re-resolution per
            // file, and AT_SYMLINK_NOFOLLOW keeps links as links.
            struct stat st {};
            if (::fstatat(folder.get(), e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.type = typeOf(st.st_mode);
                if (entry.type == EntryType::file) entry.size = static_cast<std::int64_t>(st.st_size);
                entry.modifiedNs = unixNs(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
                entry.identity = identityOf(st);
                entry.links = static_cast<std::uint32_t>(st.st_nlink);
            } else {
                entry.statError = std::strerror(errno);
                entry.type = e.d_type == DT_DIR   ? EntryType::directory
                             : e.d_type == DT_LNK ? EntryType::link
                             : e.d_type == DT_REG ? EntryType::file
                                                  : EntryType::other;
            }
            result.entries.push_back(std::move(entry));
            return true;
        });
        return result;
    }

    bool directoryExists(const std::string& path) override {
        struct stat st {};
        return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    // The parent folder is opened once and everything after happens relative
    // to that descriptor, so a folder above it swapped for a link later cannot
    // redirect the unlink; the identity test catches a swap before it.
    RemoveResult removeFile(const std::string& path, const FileIdentity& expected, const PathVet& vet) override {
        auto [dir, name] = splitLast(path);
        if (name.empty()) return {RemoveStatus::missing, {}};
        // A clean removes the files of one folder one after another, so the
        // folder stays open for the next of them: looking the whole path up
        // again costs more than the rest of a removal. A held folder is only
        // trusted for the very file expected; anything else (a name gone, a
        // stranger in its place, no identity to check) is decided on the
        // folder the path leads to now, since the one held may have been
        // renamed away and another made in its place.
        thread_local HeldFolder held;
        struct stat st {};
        for (bool fresh = false;; fresh = true) {
            if (fresh || held.fd.get() < 0 || held.path != dir) {
                held.fd = UniqueFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                held.path = held.fd.get() < 0 ? std::string() : dir;
                fresh = true;
                if (held.fd.get() < 0) {
                    if (isGone(errno)) return {RemoveStatus::missing, {}};
                    return {RemoveStatus::failed, std::strerror(errno)};
                }
            }
            const bool listed = ::fstatat(held.fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (!listed && !isGone(errno)) return {RemoveStatus::failed, std::strerror(errno)};
            if (fresh) {
                if (!listed) return {RemoveStatus::missing, {}};
                break;
            }
            if (listed && expected.known() && identityOf(st) == expected) break;
        }
        const UniqueFd& parent = held.fd;
        if (S_ISDIR(st.st_mode)) return {RemoveStatus::missing, {}};
        const FileIdentity found = identityOf(st);
        if (expected.known() && found != expected) return {RemoveStatus::replaced, {}};
        if (vet) {
            auto where = pathOfFd(parent.get());
            if (!where || !vet(joinFinal(*where, name))) return {RemoveStatus::refused, {}};
        }
        if (::unlinkat(parent.get(), name.c_str(), 0) != 0) {
            if (errno == ENOENT) return {RemoveStatus::missing, {}};
            if (errno == EBUSY || errno == ETXTBSY) return {RemoveStatus::inUse, std::strerror(errno)};
            return {RemoveStatus::failed, std::strerror(errno)};
        }
        // unlinkat takes the name away before it returns, unlike a Windows
        // delete that waits for the last handle, so there is nothing to look
        // at again.
        return {RemoveStatus::removed, {}};
    }

    DirectoryProbe probeDirectory(const std::string& path) override {
        DirectoryProbe probe;
        if (path.empty()) return probe;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            probe.exists = S_ISDIR(st.st_mode);
        } else if (!isGone(errno)) {
            probe.error = std::strerror(errno);
        }
        return probe;
    }

    EntryInfo inspect(const std::string& path) override {
        EntryInfo info;
        auto [dir, name] = splitLast(path);
        if (name.empty()) {
            info.error = std::strerror(EINVAL);
            return info;
        }
        UniqueFd parent(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat st {};
        if (parent.get() < 0 || ::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (!isGone(errno)) info.error = std::strerror(errno);
            return info;
        }
        auto where = pathOfFd(parent.get());
        if (!where) {
            info.error = "cannot tell where the folder is";
            return info;
        }
        info.exists = true;
        info.type = typeOf(st.st_mode);
        info.identity = identityOf(st);
        info.finalPath = joinFinal(*where, name);
        return info;
    }

    ResolvedPath resolve(const std::string& path) override {
        ResolvedPath resolved;
        if (!isAbsolutePathText(path)) {
            resolved.error = "not an absolute path";
            return resolved;
        }
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) {
            if (!isGone(errno)) resolved.error = std::strerror(errno);
            return resolved;
        }
        resolved.path = real;
        ::free(real);
        return resolved;
    }

    ContentComparison compareContents(const std::string& a, const FileIdentity& expectedA, const std::string& b,
                                      const FileIdentity& expectedB, std::stop_token stop) override {
        OpenedFile first = openExpectedFile(a, expectedA);
        if (!first.error.empty()) return {ContentMatch::failed, a + ": " + first.error, true, first.replaced};
        OpenedFile second = openExpectedFile(b, expectedB);
        if (!second.error.empty()) return {ContentMatch::failed, b + ": " + second.error, false, second.replaced};
        if (first.identity == second.identity) return {ContentMatch::sameObject, {}};
        if (first.size != second.size) return {ContentMatch::different, {}};
        std::vector<char> left(FileHasher::kBlockSize), right(FileHasher::kBlockSize);
        for (;;) {
            if (stop.stop_requested()) return {ContentMatch::stopped, {}};
            std::size_t gotLeft = 0, gotRight = 0;
            if (!readBlock(first.fd.get(), left, gotLeft))
                return {ContentMatch::failed, a + ": " + std::strerror(errno)};
            if (!readBlock(second.fd.get(), right, gotRight))
                return {ContentMatch::failed, b + ": " + std::strerror(errno)};
            if (gotLeft != gotRight || std::memcmp(left.data(), right.data(), gotLeft) != 0)
                return {ContentMatch::different, {}};
            if (gotLeft == 0) return {ContentMatch::same, {}};
        }
    }
};

}  // namespace

FileSystem& realFileSystem() {
    static PosixFileSystem fs;
    return fs;
}

}  // namespace kelvane::platform
