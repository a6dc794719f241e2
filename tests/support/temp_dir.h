#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane::test {

// A fresh folder under the system temporary directory, removed with its
// contents when the fixture goes. Paths are UTF-8 in the platform's form.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    std::string join(std::string_view relative) const;
    // Writes `size` bytes of `fill` (parents created); returns the full path.
    std::string writeFile(std::string_view relative, std::uint64_t size, char fill = 'x') const;
    std::string writeText(std::string_view relative, std::string_view text) const;
    std::string makeDir(std::string_view relative) const;

private:
    std::string _path;
};

}  // namespace kelvane::test
