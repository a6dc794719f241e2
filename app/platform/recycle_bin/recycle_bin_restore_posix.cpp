#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/utils/path_text.h"
#include "platform/recycle_bin/recycle_bin_restore.h"
#include "platform/system/environment.h"

// The freedesktop.org Trash as the stand-in's Recycle Bin (see
// recycle_bin_move_posix.cpp): <trash>/info/<name>.trashinfo says where
// <trash>/files/<name> came from and when.
namespace kelvane::platform {
namespace {
namespace fs = std::filesystem;

std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// DeletionDate is local time without a zone.
std::optional<std::int64_t> localToMs(const std::string& text) {
    std::tm local{};
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                    &local.tm_min, &local.tm_sec) != 6) {
        return std::nullopt;
    }
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == -1) return std::nullopt;
    return static_cast<std::int64_t>(t) * 1000;
}

std::vector<fs::path> trashes(const fs::path& original) {
    std::vector<fs::path> found;
    auto dataHome = getEnv("XDG_DATA_HOME");
    auto home = getEnv("HOME");
    if (dataHome && !dataHome->empty())
        found.push_back(toFsPath(*dataHome) / "Trash");
    else if (home && !home->empty())
        found.push_back(toFsPath(*home) / ".local" / "share" / "Trash");
    // A trash at the top of the file system the original path is on.
    fs::path top = original.parent_path();
    struct stat info {};
    while (!top.empty() && ::stat(top.c_str(), &info) != 0) top = top.parent_path();
    if (!top.empty()) {
        const dev_t device = info.st_dev;
        while (top.has_relative_path()) {
            struct stat up {};
            if (::stat(top.parent_path().c_str(), &up) != 0 || up.st_dev != device) break;
            top = top.parent_path();
        }
        found.push_back(top / (".Trash-" + std::to_string(::getuid())));
    }
    return found;
}

struct Candidate {
    fs::path info;
    fs::path file;
    std::int64_t distance = 0;
};

}  // namespace

BinRestoreResult restoreFromRecycleBin(const std::string& originalPath, std::int64_t removedAtMs) {
    std::error_code ec;
    const fs::path original = fs::absolute(toFsPath(originalPath), ec);
    if (ec) return {BinRestoreStatus::failed, ec.message()};
    std::optional<Candidate> best;
    for (const fs::path& trash : trashes(original)) {
        for (const auto& entry : fs::directory_iterator(trash / "info", ec)) {
            if (entry.path().extension() != ".trashinfo") continue;
            std::ifstream in(entry.path());
            std::string line, path, date;
            while (std::getline(in, line)) {
                if (line.rfind("Path=", 0) == 0) path = percentDecode(line.substr(5));
                if (line.rfind("DeletionDate=", 0) == 0) date = line.substr(13);
            }
            if (path != original.string()) continue;
            fs::path file = trash / "files" / entry.path().stem();
            struct stat held {};
            if (::lstat(file.c_str(), &held) != 0) continue;
            const std::int64_t when = localToMs(date).value_or(0);
            const std::int64_t distance = std::llabs(when - removedAtMs);
            if (!best || distance < best->distance) best = Candidate{entry.path(), file, distance};
        }
    }
    if (!best) return {BinRestoreStatus::notInBin, {}};
    struct stat taken {};
    if (::lstat(original.c_str(), &taken) == 0) return {BinRestoreStatus::pathTaken, {}};
    fs::create_directories(original.parent_path(), ec);
    // RENAME_NOREPLACE: whatever appears at the path in the meantime stays.
    if (::renameat2(AT_FDCWD, best->file.c_str(), AT_FDCWD, original.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return {BinRestoreStatus::pathTaken, {}};
        return {BinRestoreStatus::failed, std::strerror(errno)};
    }
    ::unlink(best->info.c_str());
    return {BinRestoreStatus::restored, {}};
}

}  // namespace kelvane::platform
