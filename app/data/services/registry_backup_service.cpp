/*
 * Exports registry keys through reg.exe into one timestamped folder and hands back a file path
 * only once that file is seen to open like an export. Opening a session creates the folder first,
 * so a service from there has a directory behind it; each export then picks an unused name, runs
 * reg.exe and checks what it left. The names already handed out are state the exports share
 * without a lock, so two exports of one session must not overlap. A failed export is logged and
 * comes back as nullopt, which tells the caller that the key has no backup.
 */
#include "data/services/registry_backup_service.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "core/utils/utf16_text.h"
#include "data/paths/app_paths.h"
#include "data/paths/windows_paths.h"
#include "platform/process/system_commands.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "RegistryBackup";
// Counted in UTF-16 units, as Windows counts file names; 200 leaves room below the usual limit of
// 255 for a " (2)" and ".reg".
constexpr std::size_t kMaxNameUnits = 200;

// The error_code overload answers false on a failed query instead of throwing.
bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(toFsPath(path), error);
}

// reg.exe may exit 0 and leave nothing usable (a full disk, a file system
// that dropped the write): a key is deleted only on a backup that opens the
// way reg.exe writes one, UTF-16LE with its byte order mark.
bool isRegExport(const std::string& path) {
    static const std::string kStart = [] {
        // Two mark bytes and 36 characters of two bytes each make 74 bytes, built once on the
        // first call.
        std::string bytes = "\xFF\xFE";
        appendUtf16LeBytes(utf8ToUtf16("Windows Registry Editor Version 5.00"), bytes);
        return bytes;
    }();
    std::ifstream in(toFsPath(path), std::ios::binary);
    std::string head(kStart.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than those 74 bytes fails the stream, as does one that did not open, so the
    // comparison only decides for a full read.
    return in && head == kStart;
}

}  // namespace

RegistryBackupService::RegistryBackupService(std::string sessionDir, platform::ProcessRunner& regExe)
    : _sessionDir(std::move(sessionDir)), _regExe(&regExe) {}

std::string RegistryBackupService::timestamp(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::string RegistryBackupService::sanitize(std::string_view keyPath) {
    std::string out;
    std::size_t units = 0;
    for (std::size_t i = 0; i < keyPath.size();) {
        const auto lead = static_cast<unsigned char>(keyPath[i]);
        // The lead byte gives the length of the UTF-8 sequence. A stray continuation byte (0x80 to
        // 0xBF) counts as one, so the loop moves on even through malformed text.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::size_t needed = length == 4 ? 2 : 1;  // code points above U+FFFF take a pair
        // At 199 units a one-unit character still fits, but one that needs a pair would make 201
        // and ends the name there.
        if (units + needed > kMaxNameUnits) break;
        units += needed;
        std::string_view codePoint = keyPath.substr(i, length);
        if (codePoint.size() == 1 && std::string_view("\\/:*?\"<>|").find(codePoint[0]) != std::string_view::npos) {
            out += '_';
        } else {
            out += codePoint;
        }
        i += length;
    }
    return out;
}

std::optional<RegistryBackupService> RegistryBackupService::openSession(std::string* error,
                                                                        platform::ProcessRunner& regExe) {
    std::string dir = WindowsPaths::join({AppPaths::registryBackupDir(), timestamp(toLocalDateTime(currentTimeMs()))});
    std::error_code failure;
    std::filesystem::create_directories(toFsPath(dir), failure);
    // An existing folder is no error to create_directories, so the second test is what confirms
    // that a directory stands there.
    if (failure || !std::filesystem::is_directory(toFsPath(dir), failure)) {
        if (error) *error = failure ? failure.message() : "not a directory: " + dir;
        return std::nullopt;
    }
    AppLogger::info("backup session @ " + dir, kTag);
    return RegistryBackupService(std::move(dir), regExe);
}

std::string RegistryBackupService::_freeFile(const std::string& keyPath) {
    // Two long keys can share their first 200 units, and a session opened in
    // the same second shares the folder: neither may overwrite a backup.
    const std::string stem = sanitize(keyPath);
    std::string name = stem + ".reg";
    // Windows ignores case in file names, hence the lower-cased lookup. The set also covers names
    // whose export left no file on the disk. With "Acme.reg" taken, "Acme (2).reg" is tested next
    // by the same condition.
    for (int n = 2; _taken.contains(toLowerAscii(name)) || fileExists(joinPath(_sessionDir, name)); ++n) {
        name = stem + " (" + std::to_string(n) + ").reg";
    }
    _taken.insert(toLowerAscii(name));
    return joinPath(_sessionDir, name);
}

std::optional<std::string> RegistryBackupService::exportKey(const std::string& keyPath) {
    const std::string file = _freeFile(keyPath);
    // With /y reg.exe does not stop to ask about overwriting.
    platform::ProcessResult result = _regExe->run(platform::regExeProgram(), {"export", keyPath, file, "/y"});
    if (result.startError) {
        AppLogger::warn("reg.exe not available: " + *result.startError, kTag);
        return std::nullopt;
    }
    if (result.exitCode != 0) {
        AppLogger::warn("reg export \"" + keyPath + "\" failed (exit=" + std::to_string(result.exitCode) +
                            ", stderr=" + result.output + ")",
                        kTag);
        return std::nullopt;
    }
    if (!isRegExport(file)) {
        AppLogger::warn("reg export \"" + keyPath + "\" left no backup at " + file, kTag);
        return std::nullopt;
    }
    return file;
}

}  // namespace kelvane
