#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/utils/local_time.h"
#include "platform/process/process_runner.h"
#include "platform/registry/reg_exe_runner.h"

namespace kelvane {

// One clean's .reg backups: a folder YYYYMMDD-HHMMSS below
// AppPaths::registryBackupDir(), one file per exported key, written by
// reg.exe so the user can import it again. Folders are never deleted.
class RegistryBackupService {
public:
    // Creates the session folder (and its parents). Null when it cannot be
    // created; `error` then receives the OS message.
    static std::optional<RegistryBackupService> openSession(std::string* error = nullptr,
                                                            platform::ProcessRunner& regExe = platform::regExeRunner());

    const std::string& sessionDir() const { return _sessionDir; }

    // Exports `keyPath` ("HKLM\SOFTWARE\Acme") into the session folder; the
    // written file, or null when reg.exe failed or the file it left is not a
    // backup (missing, empty, or not opening with the UTF-16LE byte order
    // mark and header reg.exe writes). A key never replaces another key's
    // backup: a name already taken gets " (2)", " (3)" ... before ".reg".
    std::optional<std::string> exportKey(const std::string& keyPath);

    static std::string timestamp(const LocalDateTime& time);
    // The nine characters Windows forbids in file names become "_"; at most
    // 200 UTF-16 units are kept, never half a surrogate pair.
    static std::string sanitize(std::string_view keyPath);

private:
    RegistryBackupService(std::string sessionDir, platform::ProcessRunner& regExe);
    std::string _freeFile(const std::string& keyPath);

    std::string _sessionDir;
    platform::ProcessRunner* _regExe;
    std::set<std::string> _taken;  // lower-cased names handed out by this session
};

}  // namespace kelvane
