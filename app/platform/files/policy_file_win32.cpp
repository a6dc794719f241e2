/*
 * Reads a file's owner and access list and reports the first thing that lets another account
 * change it; the policy path is built from the system's ProgramData folder. Owner and entries go
 * through the same account check. A descriptor or entry that cannot be read yields a reason, so
 * failure does not pass as approval.
 */
#include "platform/files/policy_file.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

// Frees the block GetNamedSecurityInfoW allocates. The owner and DACL pointers lead into it, so it
// must outlive their use.
struct LocalMemory {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ~LocalMemory() {
        if (descriptor) LocalFree(descriptor);
    }
};

// Administrators, SYSTEM and TrustedInstaller: the accounts only an
// administrator acts as.
bool isAdministrative(PSID sid) {
    if (!sid || !IsValidSid(sid)) return false;
    for (WELL_KNOWN_SID_TYPE type : {WinBuiltinAdministratorsSid, WinLocalSystemSid}) {
        if (IsWellKnownSid(sid, type)) return true;
    }
    // TrustedInstaller has no WELL_KNOWN_SID_TYPE, hence the comparison by text.
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) return false;
    const bool trustedInstaller =
        std::wstring_view(text) == L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
    LocalFree(text);
    return trustedInstaller;
}

// Any one of these bits counts: WRITE_DAC or WRITE_OWNER alone lets its holder gain the rest.
constexpr DWORD kChanges = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES | WRITE_DAC |
                           WRITE_OWNER | DELETE | GENERIC_WRITE | GENERIC_ALL;

}  // namespace

std::optional<std::string> whyNotAdminOnly(const std::string& path) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    LocalMemory memory;
    const std::wstring wide = toWidePath(path);
    const DWORD rc =
        GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &dacl, nullptr, &memory.descriptor);
    if (rc != ERROR_SUCCESS) return "cannot be examined (error " + std::to_string(rc) + ")";
    if (!isAdministrative(owner)) return std::string("not owned by administrators");
    // A null DACL grants everyone everything.
    if (!dacl) return std::string("no access list: anyone may write it");
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* ace = nullptr;
        if (!GetAce(dacl, index, &ace)) return std::string("an unreadable access list");
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        if ((allowed->Mask & kChanges) == 0) continue;
        // The SID lies inside the entry itself, beginning at SidStart.
        auto* sid = reinterpret_cast<PSID>(const_cast<DWORD*>(&allowed->SidStart));
        if (!isAdministrative(sid)) return std::string("writable by others than administrators");
    }
    return std::nullopt;
}

std::optional<std::string> machinePolicyFile() {
    PWSTR folder = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &folder);
    std::optional<std::string> path;
    if (SUCCEEDED(hr) && folder) path = toUtf8(folder) + "\\Kelvane\\policy.json";
    // Needed even when the call failed; a null pointer is accepted.
    CoTaskMemFree(folder);
    return path;
}

}  // namespace kelvane::platform
