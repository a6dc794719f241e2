#include "platform/files/file_system.h"

#include <windows.h>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/verbatim_path.h"
#include "platform/system/wide_string.h"
#include "platform/files/windows_attributes.h"

namespace kelvane::platform {
namespace {

// FileDispositionInfoEx and its flags, which the headers declare only for
// newer targets than the one this program names.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
struct DispositionInfoEx {
    DWORD flags;
};
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Handle {
public:
    explicit Handle(HANDLE h) : _h(h) {}
    ~Handle() { reset(); }
    void reset() {
        if (valid()) CloseHandle(_h);
        _h = INVALID_HANDLE_VALUE;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : _h(other.release()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            _h = other.release();
        }
        return *this;
    }
    HANDLE get() const { return _h; }
    HANDLE release() { return std::exchange(_h, INVALID_HANDLE_VALUE); }
    bool valid() const { return _h != INVALID_HANDLE_VALUE && _h != nullptr; }

private:
    HANDLE _h;
};

bool isGone(DWORD rc) {
    switch (rc) {
        // Absent, or on a drive or share that is not there right now: to
        // the user all of these mean "no such thing".
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return true;
        default: return false;
    }
}

bool isInUse(DWORD rc) { return rc == ERROR_SHARING_VIOLATION || rc == ERROR_LOCK_VIOLATION; }

// A regular file opened for reading, its last name not followed, and only
// while it is the object `expected` names.
struct OpenedFile {
    std::optional<Handle> handle;
    std::int64_t size = 0;
    std::string error;
    bool replaced = false;
    FileIdentity identity{};
};

// Every call below names files in the \\?\ form, so the object reached is the
// one the listing named, whatever its name looks like to the Win32 rules.
std::optional<std::wstring> verbatim(const std::string& path) {
    auto text = verbatimWindowsPath(path);
    if (!text) return std::nullopt;
    std::wstring wide = toWide(*text);
    if (wide.empty()) return std::nullopt;
    return wide;
}

Handle openPath(const std::wstring& path, DWORD access, bool followLastLink) {
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLastLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return Handle(CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr));
}

struct HandleFacts {
    DWORD attributes = 0;
    FileIdentity identity;
};

std::optional<HandleFacts> factsOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) return std::nullopt;
    HandleFacts facts;
    facts.attributes = info.dwFileAttributes;
    // The volume's whole 64-bit serial where the system gives it, as the
    // hasher's facts carry it: then what a listing says of a file on NTFS is
    // what the hash cache was told when the file was read.
    FILE_ID_INFO id{};
    const std::uint64_t volume =
        GetFileInformationByHandleEx(h, FileIdInfo, &id, sizeof id) ? id.VolumeSerialNumber : info.dwVolumeSerialNumber;
    facts.identity =
        FileIdentity{volume, 0, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return facts;
}

// The DOS form of where the handle's object really is: links, junctions and
// substituted drives resolved, short names expanded.
std::optional<std::string> finalPathOf(HANDLE h) {
    // Sized for the longest path at once: Wine fails a short buffer instead
    // of telling the size it needs.
    std::vector<wchar_t> buffer(32768);
    DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= buffer.size()) return std::nullopt;
    std::wstring path(buffer.data(), n);
    // Some systems hand back short names in the final path; the long form
    // is what the guards know.
    DWORD m = GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (m > 0 && m < buffer.size()) path.assign(buffer.data(), m);
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        path = L"\\\\" + path.substr(8);
    } else if (path.starts_with(L"\\\\?\\")) {
        path = path.substr(4);
    }
    std::string utf8 = toUtf8(path);
    if (utf8.empty()) return std::nullopt;
    return utf8;
}

// Hands each FILE_ID_BOTH_DIR_INFO of an open folder to `each` until it
// returns false; the system's message when the listing failed.
std::optional<std::string> enumerate(HANDLE folder, const std::function<bool(const FILE_ID_BOTH_DIR_INFO&)>& each) {
    // FILE_ID_BOTH_DIR_INFO entries start on 8-byte boundaries.
    std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));
    FILE_INFO_BY_HANDLE_CLASS cls = FileIdBothDirectoryRestartInfo;
    for (;;) {
        if (!GetFileInformationByHandleEx(folder, cls, buffer.data(),
                                          static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t)))) {
            DWORD rc = GetLastError();
            if (rc == ERROR_NO_MORE_FILES) return std::nullopt;
            return win32ErrorMessage(rc);
        }
        cls = FileIdBothDirectoryInfo;
        auto* bytes = reinterpret_cast<const char*>(buffer.data());
        for (;;) {
            auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
            if (!each(*info)) return std::nullopt;
            if (info->NextEntryOffset == 0) break;
            bytes += info->NextEntryOffset;
        }
    }
}

// For a reparse point the listing carries its tag where the extended
// attribute size would be.
EntryType typeOf(const FILE_ID_BOTH_DIR_INFO& info) {
    const DWORD attrs = info.FileAttributes;
    return windowsEntryType(attrs, (attrs & FILE_ATTRIBUTE_REPARSE_POINT) ? info.EaSize : 0);
}

// A size walk's folder: the handle it was opened as, or why it could not be.
class Win32OpenFolder final : public OpenFolder {
public:
    Win32OpenFolder(HANDLE h, std::uint64_t volume, std::string error)
        : handle(h), volume(volume), error(std::move(error)) {}
    explicit Win32OpenFolder(std::string error) : Win32OpenFolder(INVALID_HANDLE_VALUE, 0, std::move(error)) {}
    Handle handle;
    std::uint64_t volume;  // the serial its entries' identities carry
    std::string error;
};

class Win32FileSystem final : public FileSystem {
public:
    std::unique_ptr<OpenFolder> openFolder(const std::string& path) override { return openForSizes(path, nullptr); }

    // By the whole path (Windows opens nothing relative to a handle), without
    // following a link in the last name, and only while it is still the
    // folder listed: one swapped for a link or junction is not walked.
    std::unique_ptr<OpenFolder> openSubfolder(const OpenFolder*, std::string_view, const std::string& path,
                                              const FileIdentity& listed) override {
        return openForSizes(path, &listed);
    }

    std::optional<std::string> listSizes(OpenFolder& folder,
                                         const std::function<bool(const SizedEntry&)>& each) override {
        auto& open = static_cast<Win32OpenFolder&>(folder);
        if (!open.handle.valid()) return open.error;
        try {
            return enumerate(open.handle.get(), [&](const FILE_ID_BOTH_DIR_INFO& info) {
                std::wstring_view wide(info.FileName, info.FileNameLength / sizeof(wchar_t));
                if (wide == L"." || wide == L"..") return true;
                std::string name = toUtf8(wide);
                // A name that is not valid UTF-16 cannot be named in UTF-8.
                if (name.empty()) return true;
                EntryType type = typeOf(info);
                return each(SizedEntry{name, type, type == EntryType::file ? info.EndOfFile.QuadPart : 0, false,
                                       FileIdentity{open.volume, 0, static_cast<std::uint64_t>(info.FileId.QuadPart)}});
            });
        } catch (const std::bad_alloc&) {
            return "out of memory";
        }
    }

    DirListing list(const std::string& dir, const FileIdentity& expected) override {
        DirListing result;
        try {
            auto path = verbatim(dir);
            if (!path) {
                result.error = win32ErrorMessage(ERROR_INVALID_NAME);
                return result;
            }
            // A folder met in a listing is opened without following a link
            // in its last name and listed only if it still is that folder:
            // one swapped for a link since would otherwise be walked.
            Handle h = openPath(*path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE, !expected.known());
            if (!h.valid()) {
                result.error = win32ErrorMessage(GetLastError());
                return result;
            }
            auto facts = factsOf(h.get());
            if (!facts) {
                result.error = win32ErrorMessage(GetLastError());
                return result;
            }
            if (expected.known() &&
                ((facts->attributes & FILE_ATTRIBUTE_REPARSE_POINT) || facts->identity != expected)) {
                result.error = "the folder was replaced after it was listed";
                return result;
            }
            const std::uint64_t volume = facts->identity.volume;
            result.error = enumerate(h.get(), [&](const FILE_ID_BOTH_DIR_INFO& info) {
                addEntry(info, volume, result.entries);
                return true;
            });
        } catch (const std::bad_alloc&) {
            result.error = "out of memory";
        }
        return result;
    }

    bool directoryExists(const std::string& path) override {
        auto wide = verbatim(path);
        if (!wide) return false;
        DWORD attrs = GetFileAttributesW(wide->c_str());
        return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
    }

    RemoveResult removeFile(const std::string& path, const FileIdentity& expected, const PathVet& vet) override {
        try {
            auto wide = verbatim(path);
            if (!wide) return {RemoveStatus::failed, win32ErrorMessage(ERROR_INVALID_NAME)};
            // One handle, opened on the link itself if the name is one, is
            // checked and then deleted: what was checked is what goes.
            Handle h = openPath(*wide, DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, false);
            if (!h.valid()) {
                DWORD rc = GetLastError();
                if (isGone(rc)) return {RemoveStatus::missing, {}};
                if (isInUse(rc)) return {RemoveStatus::inUse, win32ErrorMessage(rc)};
                return {RemoveStatus::failed, win32ErrorMessage(rc)};
            }
            auto facts = factsOf(h.get());
            if (!facts) return {RemoveStatus::failed, win32ErrorMessage(GetLastError())};
            // Directory junctions and directory links carry the directory
            // attribute too, so they are never removed here either.
            if (facts->attributes & FILE_ATTRIBUTE_DIRECTORY) return {RemoveStatus::missing, {}};
            if (expected.known() && facts->identity != expected) return {RemoveStatus::replaced, {}};
            if (vet) {
                auto where = finalPathOf(h.get());
                if (!where || !vet(*where)) return {RemoveStatus::refused, {}};
            }
            // POSIX semantics take the name away at once even while another
            // program holds the file open; systems without it get the classic
            // delete-on-close.
            DispositionInfoEx ex{kDispositionDelete | kDispositionPosixSemantics};
            if (!SetFileInformationByHandle(h.get(), kFileDispositionInfoEx, &ex, sizeof ex)) {
                FILE_DISPOSITION_INFO classic{TRUE};
                if (!SetFileInformationByHandle(h.get(), FileDispositionInfo, &classic, sizeof classic)) {
                    DWORD rc = GetLastError();
                    if (isInUse(rc)) return {RemoveStatus::inUse, win32ErrorMessage(rc)};
                    return {RemoveStatus::failed, win32ErrorMessage(rc)};
                }
            }
            h.reset();
            // Success is only believed once the entry is gone.
            Handle after = openPath(*wide, FILE_READ_ATTRIBUTES | SYNCHRONIZE, false);
            if (after.valid()) {
                auto still = factsOf(after.get());
                if (still && still->identity == facts->identity) {
                    return {RemoveStatus::failed, "the file is still there after deletion"};
                }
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
            auto wide = verbatim(path);
            if (!wide) {
                probe.error = "not an absolute path";
                return probe;
            }
            DWORD attrs = GetFileAttributesW(wide->c_str());
            if (attrs != INVALID_FILE_ATTRIBUTES) {
                probe.exists = (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
                return probe;
            }
            DWORD rc = GetLastError();
            if (!isGone(rc)) probe.error = win32ErrorMessage(rc);
        } catch (const std::bad_alloc&) {
            probe.error = "out of memory";
        }
        return probe;
    }

    EntryInfo inspect(const std::string& path) override {
        EntryInfo info;
        try {
            auto wide = verbatim(path);
            if (!wide) {
                info.error = win32ErrorMessage(ERROR_INVALID_NAME);
                return info;
            }
            Handle h = openPath(*wide, FILE_READ_ATTRIBUTES | SYNCHRONIZE, false);
            if (!h.valid()) {
                DWORD rc = GetLastError();
                if (!isGone(rc)) info.error = win32ErrorMessage(rc);
                return info;
            }
            auto facts = factsOf(h.get());
            auto where = facts ? finalPathOf(h.get()) : std::nullopt;
            if (!where) {
                info.error = win32ErrorMessage(GetLastError());
                return info;
            }
            FILE_ATTRIBUTE_TAG_INFO tag{};
            if (!GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag)) tag.ReparseTag = 0;
            info.exists = true;
            info.type = windowsEntryType(facts->attributes, tag.ReparseTag);
            info.identity = facts->identity;
            info.finalPath = *where;
        } catch (const std::bad_alloc&) {
            info.error = "out of memory";
        }
        return info;
    }

    ResolvedPath resolve(const std::string& path) override {
        ResolvedPath resolved;
        try {
            auto wide = verbatim(path);
            if (!wide) {
                resolved.error = "not an absolute path";
                return resolved;
            }
            Handle h = openPath(*wide, FILE_READ_ATTRIBUTES | SYNCHRONIZE, true);
            if (!h.valid()) {
                DWORD rc = GetLastError();
                if (!isGone(rc)) resolved.error = win32ErrorMessage(rc);
                return resolved;
            }
            resolved.path = finalPathOf(h.get());
            if (!resolved.path) resolved.error = win32ErrorMessage(GetLastError());
        } catch (const std::bad_alloc&) {
            resolved.error = "out of memory";
        }
        return resolved;
    }

    ContentComparison compareContents(const std::string& a, const FileIdentity& expectedA, const std::string& b,
                                      const FileIdentity& expectedB, std::stop_token stop) override {
        try {
            OpenedFile first = openExpectedFile(a, expectedA);
            if (!first.error.empty()) return {ContentMatch::failed, a + ": " + first.error, true, first.replaced};
            OpenedFile second = openExpectedFile(b, expectedB);
            if (!second.error.empty()) return {ContentMatch::failed, b + ": " + second.error, false, second.replaced};
            if (first.identity == second.identity) return {ContentMatch::sameObject, {}};
            if (first.size != second.size) return {ContentMatch::different, {}};
            std::vector<char> left(kCompareBlock), right(kCompareBlock);
            for (;;) {
                if (stop.stop_requested()) return {ContentMatch::stopped, {}};
                DWORD gotLeft = 0, gotRight = 0;
                if (!ReadFile(first.handle->get(), left.data(), kCompareBlock, &gotLeft, nullptr))
                    return {ContentMatch::failed, a + ": " + win32ErrorMessage(GetLastError())};
                if (!ReadFile(second.handle->get(), right.data(), kCompareBlock, &gotRight, nullptr))
                    return {ContentMatch::failed, b + ": " + win32ErrorMessage(GetLastError())};
                if (gotLeft != gotRight || std::memcmp(left.data(), right.data(), gotLeft) != 0)
                    return {ContentMatch::different, {}};
                if (gotLeft == 0) return {ContentMatch::same, {}};
            }
        } catch (const std::bad_alloc&) {
            return {ContentMatch::failed, "out of memory"};
        }
    }

private:
    static constexpr DWORD kCompareBlock = 65536;

    static OpenedFile openExpectedFile(const std::string& path, const FileIdentity& expected) {
        OpenedFile opened;
        auto wide = verbatim(path);
        if (!wide) {
            opened.error = win32ErrorMessage(ERROR_INVALID_NAME);
            return opened;
        }
        const auto open = [&](DWORD flags) {
            return Handle(CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      flags | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        };
        // Opened on the name itself first: a link in its place is refused,
        // while other reparse points (deduplicated, cloud or compressed
        // files) are opened again as the files they stand for, whose bytes
        // are the content.
        Handle h = open(FILE_FLAG_OPEN_REPARSE_POINT);
        if (!h.valid()) {
            opened.error = win32ErrorMessage(GetLastError());
            return opened;
        }
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
            opened.error = win32ErrorMessage(GetLastError());
            return opened;
        }
        if (windowsEntryType(tag.FileAttributes, tag.ReparseTag) == EntryType::link) {
            opened.replaced = true;
            opened.error = "now a link: not followed";
            return opened;
        }
        if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            h = open(0);
            if (!h.valid()) {
                opened.error = win32ErrorMessage(GetLastError());
                return opened;
            }
        }
        auto facts = factsOf(h.get());
        LARGE_INTEGER size{};
        if (!facts || !GetFileSizeEx(h.get(), &size)) {
            opened.error = win32ErrorMessage(GetLastError());
        } else if (facts->attributes & FILE_ATTRIBUTE_DIRECTORY) {
            opened.error = "no longer a file";
        } else if (expected.known() && facts->identity != expected) {
            opened.replaced = true;
            opened.error = "replaced since the scan";
        }
        if (!opened.error.empty()) return opened;
        opened.size = size.QuadPart;
        opened.identity = facts->identity;
        opened.handle.emplace(h.release());
        return opened;
    }

    // `listed`: open a subfolder, which must still be that folder.
    static std::unique_ptr<OpenFolder> openForSizes(const std::string& dir, const FileIdentity* listed) {
        auto path = verbatim(dir);
        if (!path) return std::make_unique<Win32OpenFolder>(win32ErrorMessage(ERROR_INVALID_NAME));
        Handle h = openPath(*path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE, !listed);
        if (!h.valid()) return std::make_unique<Win32OpenFolder>(win32ErrorMessage(GetLastError()));
        auto facts = factsOf(h.get());
        if (!facts) return std::make_unique<Win32OpenFolder>(win32ErrorMessage(GetLastError()));
        if (listed) {
            // Under Wine a Unix link opened this way shows as the folder it
            // leads to; the identity is what tells it apart there.
            FILE_ATTRIBUTE_TAG_INFO tag{};
            if (!GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
                return std::make_unique<Win32OpenFolder>(win32ErrorMessage(GetLastError()));
            }
            const DWORD reparseTag = (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? tag.ReparseTag : 0;
            if (windowsEntryType(tag.FileAttributes, reparseTag) != EntryType::directory ||
                (listed->known() && facts->identity != *listed)) {
                return std::make_unique<Win32OpenFolder>("the folder was replaced after it was listed");
            }
        }
        return std::make_unique<Win32OpenFolder>(h.release(), facts->identity.volume, std::string());
    }

    static void addEntry(const FILE_ID_BOTH_DIR_INFO& info, std::uint64_t volume, std::vector<DirEntry>& out) {
        std::wstring_view name(info.FileName, info.FileNameLength / sizeof(wchar_t));
        if (name == L"." || name == L"..") return;
        DirEntry entry;
        entry.name = toUtf8(name);
        // NTFS allows names that are not valid UTF-16 (a lone surrogate);
        // they cannot be named in UTF-8 and are left out.
        if (entry.name.empty()) return;
        const DWORD attrs = info.FileAttributes;
        entry.type = typeOf(info);
        if (entry.type == EntryType::file) entry.size = info.EndOfFile.QuadPart;
        entry.modifiedNs = windowsTimeToUnixNs(info.LastWriteTime.QuadPart);
        entry.identity = FileIdentity{volume, 0, static_cast<std::uint64_t>(info.FileId.QuadPart)};
        entry.offline = windowsContentOffline(attrs);
        out.push_back(std::move(entry));
    }
};

}  // namespace

FileSystem& realFileSystem() {
    static Win32FileSystem fs;
    return fs;
}

}  // namespace kelvane::platform
