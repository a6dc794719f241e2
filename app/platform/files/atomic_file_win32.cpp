/*
 * Fills and flushes a temporary file through an owning handle, closes it, then moves it over the
 * target. The handle shares nothing, so the move cannot work while it is open. Reasons come from
 * the thread's last error, so lastError() has to run before another system call can change it.
 */
#include "platform/files/atomic_file.h"

#include <windows.h>

#include <limits>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE h) noexcept : _h(h) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const noexcept { return _h; }
    bool valid() const noexcept { return _h != INVALID_HANDLE_VALUE; }
    bool close() noexcept {
        if (!valid()) return true;
        // Forgotten before the call, so the destructor does not close it again, even when
        // CloseHandle fails.
        HANDLE h = _h;
        _h = INVALID_HANDLE_VALUE;
        return CloseHandle(h) != 0;
    }

private:
    HANDLE _h;
};

std::string lastError(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + win32ErrorMessage(GetLastError());
}

bool writeAll(HANDLE h, std::string_view content) noexcept {
    while (!content.empty()) {
        DWORD chunk = content.size() > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max()
                                                                         : static_cast<DWORD>(content.size());
        DWORD written = 0;
        if (!WriteFile(h, content.data(), chunk, &written, nullptr)) return false;
        content.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> replaceFileAtomically(const std::string& path, std::string_view content) {
    const std::string temp = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
    const std::wstring wideTemp = toWide(temp);
    const std::wstring widePath = toWide(path);
    // Checked before anything is created, so a rejected path leaves no temporary file behind.
    if (wideTemp.empty() || widePath.empty()) return "invalid path " + path;
    {
        // CREATE_ALWAYS empties a file already standing under this name, such as one left by an
        // earlier process with the same id.
        FileHandle file(
            CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) return lastError("cannot create", temp);
        // Closed here rather than by the destructor because a failed close counts as a failed
        // write.
        if (!writeAll(file.get(), content) || !FlushFileBuffers(file.get()) || !file.close()) {
            std::string reason = lastError("cannot write", temp);
            DeleteFileW(wideTemp.c_str());
            return reason;
        }
    }
    // MOVEFILE_WRITE_THROUGH returns only once the rename is on disk; within
    // one volume the replace is a single metadata change.
    if (!MoveFileExW(wideTemp.c_str(), widePath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // DeleteFileW may overwrite the last error, so the text is built first.
        std::string reason = lastError("cannot replace", path);
        DeleteFileW(wideTemp.c_str());
        return reason;
    }
    return std::nullopt;
}

}  // namespace kelvane::platform
