/*
 * Reads a file whole on Windows, asking about its type twice: once by path and once through the
 * opened handle. The early look keeps folders and devices from being opened, while the later
 * answers hold for the very object that is then read. The size limit is likewise checked against
 * the measured size and again as blocks arrive. Each early exit builds a fresh result, so a caller
 * gets content only with the status `read`.
 */
#include "platform/files/regular_file.h"

#include <windows.h>

#include <memory>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

struct HandleClose {
    void operator()(HANDLE h) const noexcept { CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleClose>;

RegularFileRead failed(DWORD code) {
    RegularFileRead result;
    result.error = win32ErrorMessage(code);
    return result;
}

RegularFileRead withStatus(RegularFileStatus status) {
    RegularFileRead result;
    result.status = status;
    return result;
}

// ERROR_PATH_NOT_FOUND means that a parent folder is absent, which counts as missing just like an
// absent file.
bool isMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::uint64_t maxBytes) {
    const std::wstring wide = toWidePath(path);
    if (wide.empty()) return failed(ERROR_INVALID_NAME);
    // A look before opening, so a folder or a device is not even opened.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // The code is taken at once, before another system call can replace it.
        const DWORD code = GetLastError();
        return isMissing(code) ? withStatus(RegularFileStatus::missing) : failed(code);
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        return withStatus(RegularFileStatus::notRegular);
    }
    HANDLE opened = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return isMissing(code) ? withStatus(RegularFileStatus::missing) : failed(code);
    }
    // Wrapped only after the check above: unique_ptr treats just null as empty, so it would pass
    // INVALID_HANDLE_VALUE to CloseHandle.
    UniqueHandle file(opened);
    // A pipe or a console reached through a link is no file on a disk.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return withStatus(RegularFileStatus::notRegular);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info)) return failed(GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return withStatus(RegularFileStatus::notRegular);
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32: high 1
    // and low 5 give 4294967301.
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > maxBytes) return withStatus(RegularFileStatus::tooLarge);

    RegularFileRead result;
    result.content.reserve(static_cast<std::size_t>(size));
    char block[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), block, sizeof block, &n, nullptr)) return failed(GetLastError());
        if (n == 0) break;
        // It may have grown since it was measured.
        if (result.content.size() + n > maxBytes) return withStatus(RegularFileStatus::tooLarge);
        result.content.append(block, n);
    }
    result.status = RegularFileStatus::read;
    return result;
}

}  // namespace kelvane::platform
