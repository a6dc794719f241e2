#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/case_fold.h"
#include "core/utils/logger.h"
#include "platform/recycle_bin/recycle_bin_restore.h"
#include "platform/shell/com_apartment.h"
#include "platform/shell/com_ref.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

// The menu id of "Restore" in Wine's Recycle Bin menu, which answers no verb
// names (its InvokeCommand takes only its own ids).
constexpr UINT kWineRestoreCommand = 301;

class Pidl {
public:
    Pidl() = default;
    ~Pidl() { CoTaskMemFree(_p); }
    Pidl(const Pidl&) = delete;
    Pidl& operator=(const Pidl&) = delete;
    Pidl(Pidl&& other) noexcept : _p(other._p) { other._p = nullptr; }
    Pidl& operator=(Pidl&& other) noexcept {
        std::swap(_p, other._p);
        return *this;
    }
    PITEMID_CHILD get() const { return _p; }
    PITEMID_CHILD* put() { return &_p; }

private:
    PITEMID_CHILD _p = nullptr;
};

std::wstring strretText(STRRET& value, PCUITEMID_CHILD child) {
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&value, child, &text)) || !text) return {};
    std::wstring out(text);
    CoTaskMemFree(text);
    return out;
}

FILETIME toFileTime(std::int64_t ms) {
    const ULONGLONG ticks = static_cast<ULONGLONG>(ms) * 10000ULL + 116444736000000000ULL;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// What Windows' own "$I" file beside the item says: the original path and
// the deletion time (version 2 layout: version, size, FILETIME, name length,
// name).
struct BinRecord {
    std::wstring original;
    std::optional<ULONGLONG> deleted;
};

std::optional<BinRecord> readDollarI(const std::wstring& heldPath) {
    const std::size_t slash = heldPath.find_last_of(L'\\');
    if (slash == std::wstring::npos || heldPath.compare(slash + 1, 2, L"$R") != 0) return std::nullopt;
    std::wstring info = heldPath;
    info[slash + 2] = L'I';
    HANDLE h = CreateFileW(info.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<char> bytes(28 + 2 * 32768);
    DWORD read = 0;
    const BOOL ok = ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(h);
    if (!ok || read < 28) return std::nullopt;
    ULONGLONG version = 0, deleted = 0;
    std::memcpy(&version, bytes.data(), 8);
    std::memcpy(&deleted, bytes.data() + 16, 8);
    BinRecord record{{}, deleted};
    if (version == 2) {
        DWORD length = 0;
        std::memcpy(&length, bytes.data() + 24, 4);
        if (28 + 2ULL * length > read) return std::nullopt;
        record.original.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 28), length);
    } else {
        record.original.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 24), (read - 24) / 2);
    }
    while (!record.original.empty() && record.original.back() == L'\0') record.original.pop_back();
    return record;
}

bool isWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

BinRestoreResult restoreFromRecycleBin(const std::string& originalPath, std::int64_t removedAtMs) {
    const std::wstring wanted = toWide(originalPath);
    if (wanted.empty()) return {BinRestoreStatus::failed, "invalid path " + originalPath};
    ComApartment apartment;
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(reinterpret_cast<IShellFolder**>(desktop.put()))))
        return {BinRestoreStatus::failed, "no shell desktop folder"};
    PIDLIST_ABSOLUTE binPidl = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &binPidl)))
        return {BinRestoreStatus::failed, "no Recycle Bin folder"};
    ComRef<IShellFolder2> bin;
    const HRESULT bound = desktop->BindToObject(binPidl, nullptr, IID_IShellFolder2, bin.put());
    CoTaskMemFree(binPidl);
    if (FAILED(bound)) return {BinRestoreStatus::failed, "cannot open the Recycle Bin: " + win32ErrorMessage(bound)};

    // The column that says where an item was deleted from.
    UINT fromColumn = 1;
    for (UINT column = 0; column < 16; ++column) {
        SHCOLUMNID id{};
        if (FAILED(bin->MapColumnToSCID(column, &id))) break;
        if (id.fmtid == FMTID_Displaced && id.pid == PID_DISPLACED_FROM) fromColumn = column;
    }

    ComRef<IEnumIDList> items;
    if (bin->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                         reinterpret_cast<IEnumIDList**>(items.put())) != S_OK ||
        !items.get()) {
        return {BinRestoreStatus::notInBin, {}};
    }
    const FILETIME removed = toFileTime(removedAtMs);
    const ULONGLONG removedTicks = (static_cast<ULONGLONG>(removed.dwHighDateTime) << 32) | removed.dwLowDateTime;
    std::optional<Pidl> best;
    ULONGLONG bestDistance = ~0ULL;
    for (;;) {
        Pidl child;
        if (items->Next(1, child.put(), nullptr) != S_OK) break;
        STRRET parsing{};
        std::wstring held;
        if (SUCCEEDED(bin->GetDisplayNameOf(child.get(), SHGDN_FORPARSING, &parsing)))
            held = strretText(parsing, child.get());
        std::optional<BinRecord> record = readDollarI(held);
        if (!record) {
            // Wine keeps no $I files: its bin names the item and its folder.
            STRRET name{};
            SHELLDETAILS from{};
            if (FAILED(bin->GetDisplayNameOf(child.get(), SHGDN_INFOLDER, &name)) ||
                FAILED(bin->GetDetailsOf(child.get(), fromColumn, &from)))
                continue;
            record = BinRecord{strretText(from.str, child.get()) + L"\\" + strretText(name, child.get()), {}};
        }
        if (simpleCaseFold(toUtf8(record->original)) != simpleCaseFold(originalPath)) continue;
        const ULONGLONG distance = record->deleted ? (*record->deleted > removedTicks ? *record->deleted - removedTicks
                                                                                      : removedTicks - *record->deleted)
                                                   : ~0ULL - 1;
        if (!best || distance < bestDistance) {
            best = std::move(child);
            bestDistance = distance;
        }
    }
    if (!best) return {BinRestoreStatus::notInBin, {}};
    if (exists(wanted)) return {BinRestoreStatus::pathTaken, {}};

    ComRef<IContextMenu> menu;
    PCUITEMID_CHILD one = best->get();
    if (FAILED(bin->GetUIObjectOf(nullptr, 1, &one, IID_IContextMenu, nullptr, menu.put())))
        return {BinRestoreStatus::failed, "the Recycle Bin offers no restore"};
    CMINVOKECOMMANDINFO invoke{};
    invoke.cbSize = sizeof invoke;
    invoke.fMask = CMIC_MASK_FLAG_NO_UI;
    invoke.lpVerb = "undelete";
    invoke.nShow = SW_HIDE;
    HRESULT hr = menu->InvokeCommand(&invoke);
    const char* how = "the undelete verb";
    if (!exists(wanted) && isWine()) {
        invoke.lpVerb = MAKEINTRESOURCEA(kWineRestoreCommand);
        hr = menu->InvokeCommand(&invoke);
        how = "Wine's Restore command";
    }
    if (exists(wanted)) {
        AppLogger::info("restored " + originalPath + " from the Recycle Bin by " + how, "RecycleBin");
        return {BinRestoreStatus::restored, {}};
    }
    return {BinRestoreStatus::failed, FAILED(hr) ? win32ErrorMessage(hr) : "the shell did not put it back"};
}

}  // namespace kelvane::platform
