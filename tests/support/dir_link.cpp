/*
 * Puts the link in place by swapping folders on Windows and by creating a symbolic link elsewhere.
 * A successful placeAt remembers the path in _placed, and takeBack uses it to undo the step. The
 * path is forgotten only when the undo succeeds, so a later call or the destructor tries again.
 */
#include "support/dir_link.h"

#include <filesystem>

#include "core/utils/path_text.h"

namespace kelvane::test {
namespace fs = std::filesystem;

namespace {
constexpr bool kWindows = kPathSeparator == '\\';
constexpr const char* kAlt = "C:\\kelvane-links\\alt";

fs::path parentOf(const std::string& path) { return toFsPath(path).parent_path(); }
// The folder is kept beside its old place: for C:\t\x\sub, C:\t\x becomes C:\t\x~scanned.
fs::path setAside(const std::string& path) {
    fs::path parent = parentOf(path);
    return toFsPath(fromFsPath(parent) + "~scanned");
}
}  // namespace

DirLink::DirLink() {
    std::error_code ec;
    if constexpr (kWindows) {
        _canary = "C:\\kelvane-links\\canary";
        _available = fs::is_directory(toFsPath(_canary), ec) && fs::is_directory(toFsPath(kAlt), ec);
    } else {
        _canary = _tmp.makeDir("canary");
        _available = true;
    }
}

bool DirLink::placeAt(const std::string& path) {
    std::error_code ec;
    if constexpr (kWindows) {
        fs::rename(parentOf(path), setAside(path), ec);
        if (!ec) fs::rename(toFsPath(kAlt), parentOf(path), ec);
    } else {
        fs::create_directory_symlink(toFsPath(_canary), toFsPath(path), ec);
    }
    if (!ec) _placed = path;
    return !ec;
}

bool DirLink::takeBack() {
    if (_placed.empty()) return true;
    std::error_code ec;
    if constexpr (kWindows) {
        // The link folder must leave first, because the folder set aside needs that name back.
        fs::rename(parentOf(_placed), toFsPath(kAlt), ec);
        if (!ec) fs::rename(setAside(_placed), parentOf(_placed), ec);
    } else {
        fs::remove(toFsPath(_placed), ec);
    }
    if (!ec) _placed.clear();
    return !ec;
}

}  // namespace kelvane::test
