/*
 * Appends through one Windows handle, which the object owns until its destructor closes it. open()
 * builds the object only around a valid handle, so the methods do not test for one. endsWith()
 * reads at an explicit offset, while append() gives none and relies on the access rights asked for
 * in open().
 */
#include <windows.h>

#include <limits>

#include "platform/files/append_file.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

class Win32AppendFile final : public AppendFile {
public:
    explicit Win32AppendFile(HANDLE h) noexcept : _h(h) {}
    ~Win32AppendFile() override { CloseHandle(_h); }
    // A copy would close the same handle a second time.
    Win32AppendFile(const Win32AppendFile&) = delete;
    Win32AppendFile& operator=(const Win32AppendFile&) = delete;

    bool endsWith(char c) noexcept override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(_h, &size)) return false;
        if (size.QuadPart == 0) return true;
        OVERLAPPED at{};
        // An empty file has already returned, so the subtraction cannot go below 0. The offset is
        // passed as two 32-bit halves: size 4294967298 gives offset 4294967297, which is Offset 1
        // and OffsetHigh 1.
        const ULONGLONG offset = static_cast<ULONGLONG>(size.QuadPart - 1);
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        char last = 0;
        DWORD read = 0;
        return ReadFile(_h, &last, 1, &read, &at) && read == 1 && last == c;
    }

    std::optional<std::string> append(std::string_view bytes) noexcept override {
        while (!bytes.empty()) {
            // WriteFile takes a 32-bit count, so 5000000000 bytes go as 4294967295 and then
            // 705032705.
            const DWORD chunk = bytes.size() > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max()
                                                                                 : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            if (!WriteFile(_h, bytes.data(), chunk, &written, nullptr)) return win32ErrorMessage(GetLastError());
            bytes.remove_prefix(written);
        }
        return std::nullopt;
    }

    void sync() noexcept override { FlushFileBuffers(_h); }

private:
    HANDLE _h;
};

}  // namespace

std::unique_ptr<AppendFile> AppendFile::open(const std::string& path, std::string* error) {
    const std::wstring wide = toWidePath(path);
    // Only FILE_APPEND_DATA, not FILE_WRITE_DATA: every write lands at the
    // end of the file as it is then. No FILE_SHARE_DELETE: the history is not
    // renamed over (trimmed) while a writer holds it.
    HANDLE h = wide.empty() ? INVALID_HANDLE_VALUE
                            : CreateFileW(wide.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
    // A path that converts to nothing ends here too, but with its own text, since CreateFileW was
    // not called for it.
    if (h == INVALID_HANDLE_VALUE) {
        if (error) *error = wide.empty() ? "invalid path " + path : win32ErrorMessage(GetLastError());
        return nullptr;
    }
    return std::make_unique<Win32AppendFile>(h);
}

}  // namespace kelvane::platform
