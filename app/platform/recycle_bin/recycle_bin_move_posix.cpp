#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/system/environment.h"
#include "platform/recycle_bin/recycle_bin_move.h"

// The freedesktop.org Trash layout: a trashed item goes to
// <trash>/files/<name> with <trash>/info/<name>.trashinfo recording where it
// came from and when. The home trash serves the home's file system; items on
// other file systems go to <mount point>/.Trash-<uid>, never across devices.
namespace kelvane::platform {
namespace {
namespace fs = std::filesystem;

std::string percentEncode(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool makePrivateDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

std::optional<fs::path> homeTrash() {
    auto dataHome = getEnv("XDG_DATA_HOME");
    if (dataHome && !dataHome->empty()) return toFsPath(*dataHome) / "Trash";
    auto home = getEnv("HOME");
    if (!home || home->empty()) return std::nullopt;
    return toFsPath(*home) / ".local" / "share" / "Trash";
}

// The top directory of the mount holding `path`: the highest ancestor on the same device.
fs::path mountTop(const fs::path& path, dev_t device) {
    fs::path top = path.parent_path();
    while (top.has_relative_path()) {
        struct stat info {};
        if (::stat(top.parent_path().c_str(), &info) != 0 || info.st_dev != device) break;
        top = top.parent_path();
    }
    return top;
}

std::optional<fs::path> trashFor(const fs::path& path, dev_t device) {
    if (auto home = homeTrash(); home && makePrivateDir(*home)) {
        struct stat info {};
        if (::stat(home->c_str(), &info) == 0 && info.st_dev == device) return home;
    }
    fs::path topTrash = mountTop(path, device) / (".Trash-" + std::to_string(::getuid()));
    if (makePrivateDir(topTrash)) return topTrash;
    return std::nullopt;
}

int moveToTrash(const std::string& pathText) {
    std::error_code ec;
    // Not normalised by text: "link/.." must name what the kernel finds
    // there, the object the caller checked, not the folder holding the link.
    fs::path path = fs::absolute(toFsPath(pathText), ec);
    if (ec) return EINVAL;
    while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    if (path.filename() == "." || path.filename() == "..") return EINVAL;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno;
    auto trash = trashFor(path, info.st_dev);
    if (!trash || !makePrivateDir(*trash / "files") || !makePrivateDir(*trash / "info")) return EACCES;

    // The .trashinfo file is created exclusively first: it reserves the name.
    std::string base = path.filename().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        fs::path infoPath = *trash / "info" / (name + ".trashinfo");
        fs::path target = *trash / "files" / name;
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0) {
            ::close(fd);
            ::unlink(infoPath.c_str());
            continue;
        }
        std::string text =
            "[Trash Info]\nPath=" + percentEncode(path.string()) + "\nDeletionDate=" + localTimestamp() + "\n";
        bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        if (!written || ::rename(path.c_str(), target.c_str()) != 0) {
            int error = written ? errno : EIO;
            ::unlink(infoPath.c_str());
            return error;
        }
        return 0;
    }
    return EEXIST;
}

}  // namespace

bool shellMoveToRecycleBin(const std::string& path, const std::string& tag, bool logAborted) {
    int rc = path.empty() ? ENOENT : moveToTrash(path);
    if (rc == 0) return true;
    AppLogger::warn("SHFileOperation(" + path + ") rc=" + std::to_string(rc) + (logAborted ? " aborted=0" : ""), tag);
    return false;
}

}  // namespace kelvane::platform
