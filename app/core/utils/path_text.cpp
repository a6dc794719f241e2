#include "core/utils/path_text.h"

namespace kelvane {

std::string joinPath(std::string_view base, std::string_view name) {
    // Sized once: growing a copy of `base` by its separator would double its
    // capacity, and the disk map keeps tens of thousands of these paths.
    std::string out;
    out.reserve(base.size() + 1 + name.size());
    out += base;
    if (!out.empty() && out.back() != '\\' && out.back() != '/') out += kPathSeparator;
    out += name;
    return out;
}

std::filesystem::path toFsPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string fromFsPath(const std::filesystem::path& path) {
    std::u8string s = path.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

}  // namespace kelvane
