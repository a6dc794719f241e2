#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The well-known Windows folders, taken from the environment each time they
// are asked for. Unset variables give empty texts, so the folders built on
// them come out relative (and normally absent) rather than pointing
// somewhere unintended.
class WindowsPaths {
public:
    static std::string appData();
    static std::string localAppData();
    static std::string programData();
    static std::string userTemp();
    static std::string systemRoot();  // "C:\Windows" when unset or empty
    static std::string windowsTemp();
    static std::string thumbnailCacheDir();
    static std::vector<std::string> windowsLogDirs();
    static std::vector<std::string> browserCachePaths();

    // Joins with the platform separator (the Windows one in the Windows
    // build), skipping empty parts and never doubling a separator.
    static std::string join(std::initializer_list<std::string_view> parts);

private:
    static std::string _envOr(std::string_view name);
};

}  // namespace kelvane
