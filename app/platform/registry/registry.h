#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::platform {

enum class RegRoot { hklm, hkcu };
enum class RegView { v64, v32 };

// "RegRoot.hklm", "RegView.v32": the text form log lines use.
std::string toString(RegRoot root);
std::string toString(RegView view);
// "HKLM" / "HKCU", the prefix of every display path.
std::string displayPrefix(RegRoot root);
// The root a display path ("HKLM\…" or "HKCU\…", in any case) begins with;
// nothing for any other text.
std::optional<RegRoot> displayPathRoot(std::string_view displayPath);
// Where a key of a view really lives: the 32-bit view of HKLM\SOFTWARE is
// HKLM\SOFTWARE\Wow6432Node; everything else is shared by both views.
std::string physicalSubPath(RegRoot root, RegView view, const std::string& subPath);

// Win32 values the registry code speaks in, whichever backend answers.
namespace reg {
inline constexpr long kSuccess = 0;
inline constexpr long kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr long kAccessDenied = 5;       // ERROR_ACCESS_DENIED
inline constexpr long kInvalidHandle = 6;      // ERROR_INVALID_HANDLE
inline constexpr long kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
inline constexpr long kMoreData = 234;         // ERROR_MORE_DATA
inline constexpr long kNoMoreItems = 259;      // ERROR_NO_MORE_ITEMS
inline constexpr long kKeyDeleted = 1018;      // ERROR_KEY_DELETED

inline constexpr std::uint32_t kQueryValue = 0x0001;
inline constexpr std::uint32_t kSetValue = 0x0002;
inline constexpr std::uint32_t kCreateSubKey = 0x0004;
inline constexpr std::uint32_t kEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kWow64_64Key = 0x0100;
inline constexpr std::uint32_t kWow64_32Key = 0x0200;
inline constexpr std::uint32_t kRead = 0x20019;
inline constexpr std::uint32_t kWritable = kRead | kSetValue;  // 0x2001B
inline constexpr std::uint32_t kAllAccess = 0xF003F;

inline constexpr std::uint32_t kTypeNone = 0;
inline constexpr std::uint32_t kTypeSz = 1;
inline constexpr std::uint32_t kTypeExpandSz = 2;
inline constexpr std::uint32_t kTypeBinary = 3;
inline constexpr std::uint32_t kTypeDword = 4;
inline constexpr std::uint32_t kTypeMultiSz = 7;
inline constexpr std::uint32_t kTypeQword = 11;

inline constexpr std::uint64_t kHkcuHandle = 0x80000001;
inline constexpr std::uint64_t kHklmHandle = 0x80000002;
inline std::uint64_t rootHandle(RegRoot root) { return root == RegRoot::hklm ? kHklmHandle : kHkcuHandle; }
inline std::uint32_t viewFlag(RegView view) { return view == RegView::v64 ? kWow64_64Key : kWow64_32Key; }
}  // namespace reg

// The registry as the advapi32 functions present it: handles, Win32 return
// codes, raw value bytes. Abstract because the Linux build and the tests run
// the same RegKey code on an in-memory registry. Strings are UTF-8; handles are
// HKEY values as integers, the predefined roots being reg::kHklmHandle and
// reg::kHkcuHandle. Every call mirrors its Win32 namesake.
class Registry {
public:
    using Handle = std::uint64_t;
    virtual ~Registry() = default;

    virtual long openKey(Handle parent, const std::string& subPath, std::uint32_t access,
                         Handle& out) = 0;  // RegOpenKeyExW
    virtual long closeKey(Handle key) = 0;  // RegCloseKey
    // RegQueryValueExW: `data` may be null to learn type and size; a too small
    // buffer gives kMoreData with `size` set to what is needed.
    virtual long queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t* size) = 0;
    // RegEnumKeyExW with a 512-unit name buffer; `lastWrite` is a FILETIME.
    virtual long enumKey(Handle key, std::uint32_t index, std::string& name, std::uint64_t* lastWrite) = 0;
    // RegQueryInfoKeyW reduced to the three outputs the program reads.
    virtual long queryInfoKey(Handle key, std::uint32_t* subKeys, std::uint32_t* values, std::uint64_t* lastWrite) = 0;
    // RegEnumValueW with a 16,384-unit name buffer and no data.
    virtual long enumValue(Handle key, std::uint32_t index, std::string& name, std::uint32_t& type) = 0;
    virtual long deleteTree(Handle key, const std::string& name) = 0;   // RegDeleteTreeW
    virtual long deleteValue(Handle key, const std::string& name) = 0;  // RegDeleteValueW

    // Writing, which the program does only to put back a value it deleted and
    // to record a startup item's enabled state: tests prepare keys with it and
    // the in-memory registry loads its file through it.
    virtual long createKey(Handle parent, const std::string& subPath, std::uint32_t access,
                           Handle& out) = 0;  // RegCreateKeyExW
    virtual long setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                          std::uint32_t size) = 0;  // RegSetValueExW
};

// The registry every RegKey uses: the Windows registry, or on Linux an
// in-memory one loaded from the .reg file named by KELVANE_REGISTRY_FILE
// (created on first use). Tests install their own and restore the previous.
std::shared_ptr<Registry> registry();
std::shared_ptr<Registry> setRegistry(std::shared_ptr<Registry> replacement);

// The platform's own registry, as registry() creates it on first use.
std::shared_ptr<Registry> makeSystemRegistry();

}  // namespace kelvane::platform
