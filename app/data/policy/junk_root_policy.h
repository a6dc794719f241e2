#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/i18n/message.h"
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
    // Otherwise the reason ("scan.refused.…", naming the root): the text is relative or
    // drive-relative, or where it really leads (links, junctions, substituted
    // drives and short names resolved) is a drive root, the user profile, the
    // folder of profiles or a profile in it, the Windows folder, a Program
    // Files folder or a protected folder, or holds one of them. What it holds
    // is told from the places the environment and the shell name, and, for a
    // copy of a system drive in a folder, from the root's own listing: a
    // folder "Windows" with "System32" in it, "Program Files", "Program Files
    // (x86)" or "Users". A folder below the profile (its temporary folder)
    // may be walked.
    std::optional<Message> refusal(const std::string& root) const;

private:
    std::vector<std::string> _forms(const std::string& text) const;
    static std::vector<std::string> _profilesFolders(const std::vector<std::string>& profileForms);
    std::optional<std::string> _heldSystemFolder(const std::string& real) const;

    platform::FileSystem& _fs;
};

}  // namespace kelvane
