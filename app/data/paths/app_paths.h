#pragma once

#include <optional>
#include <string>

namespace kelvane {

// Where the program keeps its own data, decided once per process: "data" beside
// the executable when a "portable.flag" file sits there (so the program can
// run from a removable drive), otherwise "Kelvane" under the roaming
// application data. The entry routine reads dataDir() before anything else.
class AppPaths {
public:
    static std::string dataDir();
    // Only meaningful after dataDir() has been read; does not initialise.
    static bool isPortable();
    static std::string settingsFile();
    // Where dataDir() is, or would be if it were read now, without deciding
    // or creating anything: for the guards that keep Kelvane's own files
    // out of scans and removals, which must not create what they guard.
    static std::string peekDataDir();
    // The folder each clean's registry backups are written below, one
    // time-stamped folder each: Kelvane\backups under %APPDATA% when it is
    // set and not empty, else under the system temporary directory. Only in
    // the installed mode does it lie inside the data directory.
    static std::string registryBackupDir();

    // Tests: forget the decision so the next read decides again, optionally
    // pretending the executable lives in `executableDir` (nullopt inside:
    // the OS could not tell).
    static void resetForTesting();
    static void resetForTesting(std::optional<std::string> executableDir);

private:
    struct Decision {
        bool portable = false;
        std::string dataDir;
    };
    static Decision _decide();
    static std::optional<std::string> _executableDirectory();
    static void _ensureDir(const std::string& path);
    static void _initSync();
};

}  // namespace kelvane
