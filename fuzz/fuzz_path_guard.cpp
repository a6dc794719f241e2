// Any path text: the normal forms never crash, the canonical form is stable,
// and a refused path stays refused under every other spelling of it.
#include <string>

#include "data/policy/safety_guard.h"
#include "core/utils/windows_path.h"
#include "platform/system/environment.h"
#include "fuzz_support.h"

using namespace kelvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    // Set once, before the first input. The computer name and Windows folder repeat those of
    // `machine` below, so change them together.
    platform::setEnv("USERPROFILE", "C:\\Users\\Ann");
    platform::setEnv("COMPUTERNAME", "KELVANEPC");
    platform::setEnv("SystemRoot", "C:\\Windows");
    platform::setEnv("XDG_CONFIG_HOME", "/nonexistent");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string path(fuzz::text(data, size));
    const LocalMachine machine{"KELVANEPC", "C:\\Windows"};

    std::string once = canonicalWindowsPath(path, machine);
    // A second pass over a finished form must change nothing.
    if (canonicalWindowsPath(once, machine) != once) fuzz::fail("canonical form is not stable");
    std::string normal = normalizeWindowsPath(path);
    if (normalizeWindowsPath(normal) != normal) fuzz::fail("normal form is not stable");

    // An allowed path ends the run: the checks below go one way, from a refused path to its other
    // spellings.
    if (SafetyGuard::isSafeToDelete(path)) return 0;
    // Only rooted drive paths take a device prefix unchanged.
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/') &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        if (SafetyGuard::isSafeToDelete("\\\\?\\" + path)) fuzz::fail("\\\\?\\ spelling allowed");
        // substr(2) drops the letter and colon but keeps the separator: C:\Windows becomes
        // \\localhost\C$\Windows.
        if (SafetyGuard::isSafeToDelete("\\\\localhost\\" + std::string(1, path[0]) + "$" + path.substr(2))) {
            fuzz::fail("admin share spelling allowed");
        }
    }
    std::string upper = path;
    // Only ASCII a-z is raised. The bytes of multi-byte UTF-8 characters lie outside that range
    // and stay intact, so the text differs in letter case alone.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (SafetyGuard::isSafeToDelete(upper)) fuzz::fail("upper-case spelling allowed");
    return 0;
}
