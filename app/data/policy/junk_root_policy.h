#pragma once

#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace kelvane {

// Decides whether a folder may be walked as a junk root, whose every file is
// offered for permanent deletion. Roots come from environment variables, so a
// careless or hostile setting (TEMP pointed at the profile or a drive root)
// must not turn a whole profile or system into "junk".
class JunkRootPolicy {
public:
    explicit JunkRootPolicy(platform::FileSystem& fs);

    // Nullopt when `root` may be walked (or is absent, which walks nothing).
    // Otherwise the reason, naming the root: the text is relative or
    // drive-relative, or where it really leads (links, junctions, substituted
    // drives and short names resolved) is a drive root, the user profile, the
    // Windows folder, a Program Files folder or a protected folder.
    std::optional<std::string> refusal(const std::string& root) const;

private:
    platform::FileSystem& _fs;
};

}  // namespace kelvane
