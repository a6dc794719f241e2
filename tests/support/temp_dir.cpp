/*
 * Creates a uniquely named folder, makes files and folders below it on request and deletes the
 * whole tree at the end. All the writing methods take a relative path through join() and create
 * missing parents, so tests can name nested paths in either slash style without preparing them.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/utils/path_text.h"
#include "platform/system/environment.h"

namespace kelvane::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter separates folders made within one clock tick of the same process.
    std::string name = "kelvane-test-" + std::to_string(stamp) + "-" + std::to_string(counter++);
    _path = joinPath(platform::tempDirectory(), name);
    fs::create_directories(toFsPath(_path));
}

TempDir::~TempDir() {
    // With an error code the filesystem calls report failure instead of throwing, which would end
    // the process if it left a destructor.
    std::error_code ec;
    // Read-only bits from permission tests would make removal fail on Windows.
    for (auto it = fs::recursive_directory_iterator(toFsPath(_path), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A folder gets its owner rights back before the iterator's next step tries to enter it.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(toFsPath(_path), ec);
}

std::string TempDir::join(std::string_view relative) const {
    std::string rel(relative);
    for (char& c : rel) {
        // Both separators are converted, so "a/b" and "a\b" mean the same nested path on every
        // platform.
        if (c == '/' || c == '\\') c = kPathSeparator;
    }
    return joinPath(_path, rel);
}

std::string TempDir::writeFile(std::string_view relative, std::uint64_t size, char fill) const {
    std::string full = join(relative);
    fs::create_directories(toFsPath(full).parent_path());
    std::ofstream out(toFsPath(full), std::ios::binary | std::ios::trunc);
    std::string block(64 * 1024, fill);
    // Goes in blocks to keep memory small for large files: 150000 bytes are written as 65536,
    // 65536 and 18928. A size of 0 leaves an empty file.
    while (size > 0) {
        auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(size, block.size()));
        out.write(block.data(), n);
        size -= static_cast<std::uint64_t>(n);
    }
    return full;
}

std::string TempDir::writeText(std::string_view relative, std::string_view text) const {
    std::string full = join(relative);
    fs::create_directories(toFsPath(full).parent_path());
    // Binary mode keeps Windows from turning "\n" into "\r\n", so the file holds exactly the given
    // bytes.
    std::ofstream out(toFsPath(full), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return full;
}

std::string TempDir::makeDir(std::string_view relative) const {
    std::string full = join(relative);
    fs::create_directories(toFsPath(full));
    return full;
}

}  // namespace kelvane::test
