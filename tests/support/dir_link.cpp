#include "support/dir_link.h"

#include <filesystem>

#include "core/utils/path_text.h"

namespace kelvane::test {
namespace fs = std::filesystem;

namespace {
constexpr bool kWindows = kPathSeparator == '\\';
}

DirLink::DirLink() {
    std::error_code ec;
    if constexpr (kWindows) {
        _canary = "C:\\kelvane-links\\canary";
        _home = "C:\\kelvane-links\\link";
        _available = fs::is_directory(toFsPath(_canary), ec) && fs::exists(toFsPath(_home), ec);
    } else {
        _canary = _tmp.makeDir("canary");
        _available = true;
    }
}

bool DirLink::placeAt(const std::string& path) {
    std::error_code ec;
    if constexpr (kWindows) {
        fs::rename(toFsPath(_home), toFsPath(path), ec);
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
        fs::rename(toFsPath(_placed), toFsPath(_home), ec);
    } else {
        fs::remove(toFsPath(_placed), ec);
    }
    if (!ec) _placed.clear();
    return !ec;
}

}  // namespace kelvane::test
