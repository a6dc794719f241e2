#include "platform/volume/ntfs_volume.h"

#include <windows.h>
#include <winioctl.h>

#include <vector>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class HandleBytes final : public VolumeBytes {
public:
    explicit HandleBytes(HANDLE h) : _h(h) {}
    ~HandleBytes() override { CloseHandle(_h); }
    HandleBytes(const HandleBytes&) = delete;
    HandleBytes& operator=(const HandleBytes&) = delete;

    std::optional<std::string> read(std::uint64_t offset, std::span<std::byte> into) override {
        std::size_t done = 0;
        while (done < into.size()) {
            OVERLAPPED at{};
            const std::uint64_t from = offset + done;
            at.Offset = static_cast<DWORD>(from);
            at.OffsetHigh = static_cast<DWORD>(from >> 32);
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(into.size() - done, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(_h, into.data() + done, want, &got, &at)) return win32ErrorMessage(GetLastError());
            if (got == 0) return "the volume ends before offset " + std::to_string(from);
            done += got;
        }
        return std::nullopt;
    }

private:
    HANDLE _h;
};

std::string lastError() { return win32ErrorMessage(GetLastError()); }

}  // namespace

NtfsVolume openNtfsImage(const std::string& path) {
    NtfsVolume volume;
    std::wstring wide = toWidePath(path);
    HANDLE h =
        CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        volume.error = lastError();
        return volume;
    }
    auto bytes = std::make_unique<HandleBytes>(h);
    if (GetFileType(h) != FILE_TYPE_DISK) {
        volume.error = "not an image file";
        return volume;
    }
    volume.bytes = std::move(bytes);
    return volume;
}

// Kept to what a volume needs and Wine cannot show: which volume holds the
// folder, that it is local NTFS, the folder's own record, and the volume
// opened for reading. The table itself is read by the portable reader.
NtfsVolume openNtfsVolumeOf(const std::string& folder) {
    NtfsVolume volume;
    std::wstring path = toWidePath(folder);
    std::vector<wchar_t> mount(MAX_PATH + 1);
    wchar_t name[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), mount.data(), static_cast<DWORD>(mount.size())) ||
        !GetVolumeNameForVolumeMountPointW(mount.data(), name, MAX_PATH)) {
        volume.error = lastError();
        return volume;
    }
    const UINT drive = GetDriveTypeW(mount.data());
    if (drive != DRIVE_FIXED && drive != DRIVE_REMOVABLE) {
        volume.error = "not a local volume";
        return volume;
    }
    if (!GetVolumeInformationW(mount.data(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, MAX_PATH) ||
        std::wstring_view(fileSystem) != L"NTFS") {
        volume.error = "not an NTFS volume";
        return volume;
    }
    HANDLE dir = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE) {
        volume.error = lastError();
        return volume;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(dir, &info);
    CloseHandle(dir);
    if (!known || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        volume.error = known ? "not a folder" : lastError();
        return volume;
    }
    volume.root = NtfsRef::from((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
    // "\\?\Volume{...}\" names the volume's root folder; without the last
    // separator it names the volume itself.
    std::wstring device(name);
    if (!device.empty() && device.back() == L'\\') device.pop_back();
    HANDLE h = CreateFileW(device.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        volume.error = lastError();
        return volume;
    }
    auto bytes = std::make_unique<HandleBytes>(h);
    NTFS_VOLUME_DATA_BUFFER data{};
    DWORD got = 0;
    if (!DeviceIoControl(h, FSCTL_GET_NTFS_VOLUME_DATA, nullptr, 0, &data, sizeof data, &got, nullptr)) {
        volume.error = lastError();
        return volume;
    }
    volume.bytes = std::move(bytes);
    return volume;
}

}  // namespace kelvane::platform
