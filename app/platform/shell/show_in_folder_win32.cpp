#include "platform/shell/show_in_folder.h"
#include "platform/shell/shell_execute.h"

namespace kelvane::platform {

bool showInFolder(const std::string& path) {
    // No Windows path holds a double quote, so quoting keeps a comma or a
    // blank in the name from ending the /select argument.
    return shellExecuteOpen("explorer.exe", "/select,\"" + path + "\"") > 32;
}

}  // namespace kelvane::platform
