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

    // Tests: forget the decision so the next read decides again, optionally
    // pretending the executable lives in `executableDir` (nullopt inside:
    // the OS could not tell).
    static void resetForTesting();
    static void resetForTesting(std::optional<std::string> executableDir);

private:
    static std::optional<std::string> _executableDirectory();
    static void _ensureDir(const std::string& path);
    static void _initSync();
};

}  // namespace kelvane
