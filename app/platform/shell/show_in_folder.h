#pragma once

#include <string>

namespace kelvane::platform {

// Opens the file manager on the folder that holds `path`, with the item
// selected where the file manager can (Explorer's /select). Returns at once;
// false when the shell would not start it.
bool showInFolder(const std::string& path);

}  // namespace kelvane::platform
