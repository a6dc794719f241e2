#include <filesystem>

#include "platform/shell/shell_execute.h"
#include "platform/shell/show_in_folder.h"

namespace kelvane::platform {

bool showInFolder(const std::string& path) {
    // xdg-open takes a folder, not an item to select in it. A folder itself
    // opens its parent, as Explorer's /select does.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    std::string quoted = "\"";
    for (char c : folder) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return shellExecuteOpen("xdg-open", quoted) > 32;
}

}  // namespace kelvane::platform
