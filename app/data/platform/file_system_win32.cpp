/*
 * Lists, probes and deletes through Win32 calls, turning paths into wide text on the way in and
 * names into UTF-8 on the way out. Listing takes type, size and time from the find data, while the
 * other methods decide from GetFileAttributesW. Last-error codes are read soon after the failed
 * call, since later calls may overwrite them. Running out of memory becomes an error text in list,
 * removeFile and probeDirectory.
 */
#include "data/platform/file_system.h"

#include <windows.h>

#include "data/platform/wide_string.h"

namespace kelvane::platform {
namespace {

// FILETIME counts 100 ns ticks since 1601; the program keeps ms since 1970.
std::int64_t toMs(const FILETIME& ft) {
    // FILETIME is only aligned for 32-bit halves, so it is joined through a union rather than
    // cast. The constant is 1970 in ticks: 116444736000010000 leaves 10000 ticks, which is 1 ms.
    ULARGE_INTEGER v;
    v.LowPart = ft.dwLowDateTime;
    v.HighPart = ft.dwHighDateTime;
    return static_cast<std::int64_t>((v.QuadPart - 116444736000000000ULL) / 10000ULL);
}

// Search handles must be closed with FindClose, not CloseHandle, hence a type of their own.
class FindHandle {
public:
    explicit FindHandle(HANDLE h) : _h(h) {}
    ~FindHandle() {
        if (_h != INVALID_HANDLE_VALUE) FindClose(_h);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return _h; }

private:
    HANDLE _h;
};

class Win32FileSystem final : public FileSystem {
public:
    DirListing list(const std::string& dir) override {
        DirListing result;
        try {
            std::wstring pattern = toWidePath(dir);
            // FindFirstFileExW takes a pattern, not a folder: text ending in "data" gets "\*",
            // while text ending in a separator gets only "*".
            if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
            pattern += L'*';
            WIN32_FIND_DATAW data{};
            FindHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                             FindExSearchNameMatch, nullptr,
                                             FIND_FIRST_EX_LARGE_FETCH));
            if (find.get() == INVALID_HANDLE_VALUE) {
                DWORD rc = GetLastError();
                // An empty drive root is the only folder that can list nothing at all.
                if (rc != ERROR_FILE_NOT_FOUND) result.error = win32ErrorMessage(rc);
                return result;
            }
            do {
                const wchar_t* n = data.cFileName;
                // In a do-while, continue jumps to the condition, so FindNextFileW still runs and
                // the loop moves on.
                if (n[0] == L'.' && (n[1] == L'\0' || (n[1] == L'.' && n[2] == L'\0'))) continue;
                DirEntry entry;
                entry.name = toUtf8(n);
                // NTFS allows names that are not valid UTF-16 (a lone
                // surrogate); they cannot be named in UTF-8 and are left out.
                if (entry.name.empty()) continue;
                DWORD attrs = data.dwFileAttributes;
                // Tested first because a junction also carries the directory attribute; in the
                // other order it would be listed as a directory.
                if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) {
                    entry.type = EntryType::link;
                } else if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
                    entry.type = EntryType::directory;
                } else if (attrs & FILE_ATTRIBUTE_DEVICE) {
                    entry.type = EntryType::other;
                } else {
                    entry.type = EntryType::file;
                    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
                    // Widening before the shift keeps the high half from being lost.
                    entry.size = static_cast<std::int64_t>(
                        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
                }
                entry.modifiedMs = toMs(data.ftLastWriteTime);
                result.entries.push_back(std::move(entry));
            } while (FindNextFileW(find.get(), &data));
            // The loop stops the same way at the end and on failure, and only this code tells
            // which. After a failure the entries found so far stay in the result beside the error.
            DWORD rc = GetLastError();
            if (rc != ERROR_NO_MORE_FILES) result.error = win32ErrorMessage(rc);
        } catch (const std::bad_alloc&) {
            result.error = "out of memory";
        }
        return result;
    }

    bool directoryExists(const std::string& path) override {
        if (path.empty()) return false;
        DWORD attrs = GetFileAttributesW(toWidePath(path).c_str());
        return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
    }

    RemoveResult removeFile(const std::string& path) override {
        auto gone = [](DWORD rc) { return rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND; };
        try {
            std::wstring wide = toWidePath(path);
            DWORD attrs = GetFileAttributesW(wide.c_str());
            if (attrs == INVALID_FILE_ATTRIBUTES) {
                DWORD rc = GetLastError();
                if (gone(rc)) return {RemoveStatus::missing, {}};
                return {RemoveStatus::failed, win32ErrorMessage(rc)};
            }
            // Directory junctions and directory links carry the directory
            // attribute too, so they are never removed here either.
            if (attrs & FILE_ATTRIBUTE_DIRECTORY) return {RemoveStatus::missing, {}};
            // The file can vanish after the attribute check, so the absent codes are tested again
            // here.
            if (!DeleteFileW(wide.c_str())) {
                DWORD rc = GetLastError();
                if (gone(rc)) return {RemoveStatus::missing, {}};
                return {RemoveStatus::failed, win32ErrorMessage(rc)};
            }
            return {RemoveStatus::removed, {}};
        } catch (const std::bad_alloc&) {
            return {RemoveStatus::failed, "out of memory"};
        }
    }

    DirectoryProbe probeDirectory(const std::string& path) override {
        DirectoryProbe probe;
        if (path.empty()) return probe;
        try {
            DWORD attrs = GetFileAttributesW(toWidePath(path).c_str());
            if (attrs != INVALID_FILE_ATTRIBUTES) {
                probe.exists = (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
                return probe;
            }
            DWORD rc = GetLastError();
            switch (rc) {
                // Absent, or on a drive or share that is not there right now:
                // to the user all of these mean "no such folder".
                case ERROR_FILE_NOT_FOUND:
                case ERROR_PATH_NOT_FOUND:
                case ERROR_INVALID_DRIVE:
                case ERROR_NOT_READY:
                case ERROR_BAD_NETPATH:
                case ERROR_BAD_NET_NAME:
                    break;
                // ERROR_ACCESS_DENIED, for instance, lands here: exists stays false and the error
                // tells it apart from an absent folder.
                default:
                    probe.error = win32ErrorMessage(rc);
            }
        } catch (const std::bad_alloc&) {
            probe.error = "out of memory";
        }
        return probe;
    }
};

}  // namespace

FileSystem& realFileSystem() {
    // Built on the first call; C++ runs that construction once even when threads race for it.
    static Win32FileSystem fs;
    return fs;
}

}  // namespace kelvane::platform
