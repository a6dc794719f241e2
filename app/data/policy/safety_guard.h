#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/windows_path.h"
#include "platform/system/known_folders.h"

namespace kelvane {

// The last check before any file or folder is deleted or sent to the Recycle
// Bin. Applies Windows path rules on every platform, so the same path text
// gets the same answer in both builds.
class SafetyGuard {
public:
    // False (with a warning in the log) for paths inside the operating
    // system's own folders on any drive, for the user's document and media
    // folders (below the profile, and wherever the system says they were
    // moved), those folders themselves, and texts that are not rooted
    // (relative or drive-relative), whose target depends on a current folder.
    // Every spelling Win32 resolves to the same object gets the same answer:
    // device prefixes, admin shares of this machine, 8.3 short names, stream
    // suffixes, trailing dots and blanks, any case.
    static bool isSafeToDelete(const std::string& path);

    // The guard with this moment's profile, known folders and machine names,
    // looked up once: a clean of many files asks this one, since each of
    // those look-ups goes through the shell and costs more than the removal.
    static SafetyGuard current();
    // The same answer as isSafeToDelete, from the facts held; `normal`, when
    // given, receives the path's normal form (as normalForm gives it).
    bool allows(const std::string& path, std::string* normal = nullptr) const;
    // normalize() with the machine's names as held.
    std::string normalForm(std::string_view path) const;

    // The Windows-rule normal form the guard compares, case-folded: "/"
    // becomes "\", prefixes and stream suffixes go, repeated separators
    // collapse, "." and ".." resolve (never above the root), no trailing
    // separator.
    static std::string normalize(std::string_view path);

private:
    SafetyGuard() = default;

    LocalMachine _machine;
    std::optional<std::string> _profile;
    std::vector<platform::KnownFolder> _known;
};

}  // namespace kelvane
