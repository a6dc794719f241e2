#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::platform {

// Where the shell keeps one of the user's own folders today. Users and sync
// tools move Documents and friends away from the profile (folder
// redirection, OneDrive), so the profile-relative spelling is not enough to
// find them.
struct KnownFolder {
    std::string name;  // "Documents", "Desktop", "Pictures", "Videos", "Music"
    std::string path;
};

// The folders the system can name right now: SHGetKnownFolderPath on
// Windows (honours "User Shell Folders" redirection), the XDG user
// directories (user-dirs.dirs) elsewhere. A folder the system does not know
// is left out.
std::vector<KnownFolder> userKnownFolders();

// The long form of a path whose names may be 8.3 short names
// (GetLongPathNameW, for the longest part of the path that exists); nullopt
// when nothing could be expanded or the platform has no short names.
std::optional<std::string> longPathName(std::string_view path);

}  // namespace kelvane::platform
