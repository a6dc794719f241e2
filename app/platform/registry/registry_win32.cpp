/*
 * Passes each registry call to its advapi32 function, converting UTF-8 names to UTF-16 on the way
 * in and back on the way out. Handles cross the interface as plain integers and return codes pass
 * through unchanged. A name that cannot be converted is answered with kInvalidParameter before
 * Windows is called.
 */
#include <windows.h>

#include "core/utils/utf16_text.h"
#include "platform/registry/registry.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

// The predefined roots are mapped by name because the Windows constants are sign-extended on
// 64-bit builds, so a plain cast of 0x80000002 would not equal HKEY_LOCAL_MACHINE. Other values
// are handles that fromHkey() produced and are cast straight back.
HKEY toHkey(Registry::Handle handle) noexcept {
    if (handle == reg::kHklmHandle) return HKEY_LOCAL_MACHINE;
    if (handle == reg::kHkcuHandle) return HKEY_CURRENT_USER;
    return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(handle));
}

Registry::Handle fromHkey(HKEY key) noexcept {
    return static_cast<Registry::Handle>(reinterpret_cast<std::uintptr_t>(key));
}

// Text that does not convert must not reach Windows as "": an empty subkey
// name means "this key itself" to most of these functions.
bool toWideName(const std::string& utf8, std::wstring& wide) {
    wide = toWide(utf8);
    // An empty result is a failure only when the input was not empty; a truly empty name is passed
    // on, since it can mean the key itself or its default value.
    return utf8.empty() || !wide.empty();
}

std::string fromWide(const wchar_t* text, DWORD length) {
    // Lossy on purpose: a name with an unpaired surrogate still enumerates.
    return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

std::uint64_t fileTimeValue(const FILETIME& time) noexcept {
    // The high half is widened before the shift, which would not fit in 32 bits: high 1 and low 5
    // give 4,294,967,301.
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Keeps no state of its own, so one instance can serve all keys.
class Win32Registry final : public Registry {
public:
    long openKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) override {
        std::wstring path;
        if (!toWideName(subPath, path)) return reg::kInvalidParameter;
        HKEY key = nullptr;
        LONG rc = RegOpenKeyExW(toHkey(parent), path.c_str(), 0, access, &key);
        // The caller's handle is written only on success and otherwise keeps its former value.
        if (rc == ERROR_SUCCESS) out = fromHkey(key);
        return rc;
    }

    long closeKey(Handle key) override { return RegCloseKey(toHkey(key)); }

    long queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override {
        std::wstring wideName;
        if (!toWideName(name, wideName)) return reg::kInvalidParameter;
        DWORD valueType = 0;
        // Goes in as the buffer's capacity and comes back as the size stored or needed.
        DWORD valueSize = size ? *size : 0;
        LONG rc =
            RegQueryValueExW(toHkey(key), wideName.c_str(), nullptr, &valueType, data, size ? &valueSize : nullptr);
        // Copied out on failure as well, because with kMoreData the caller needs the required
        // size.
        if (type) *type = valueType;
        if (size) *size = valueSize;
        return rc;
    }

    long enumKey(Handle key, std::uint32_t index, std::string& name, std::uint64_t* lastWrite) override {
        wchar_t buffer[512];
        // Counts the terminator on the way in but not on the way out, so it is exactly the length
        // of the name to convert. It must start at the full capacity for each call.
        DWORD length = 512;
        FILETIME written{};
        LONG rc = RegEnumKeyExW(toHkey(key), index, buffer, &length, nullptr, nullptr, nullptr,
                                lastWrite ? &written : nullptr);
        if (rc == ERROR_SUCCESS) {
            name = fromWide(buffer, length);
            if (lastWrite) *lastWrite = fileTimeValue(written);
        }
        return rc;
    }

    long queryInfoKey(Handle key, std::uint32_t* subKeys, std::uint32_t* values, std::uint64_t* lastWrite) override {
        DWORD keyCount = 0;
        DWORD valueCount = 0;
        FILETIME written{};
        LONG rc = RegQueryInfoKeyW(toHkey(key), nullptr, nullptr, nullptr, &keyCount, nullptr, nullptr, &valueCount,
                                   nullptr, nullptr, nullptr, &written);
        if (rc == ERROR_SUCCESS) {
            if (subKeys) *subKeys = keyCount;
            if (values) *values = valueCount;
            if (lastWrite) *lastWrite = fileTimeValue(written);
        }
        return rc;
    }

    long enumValue(Handle key, std::uint32_t index, std::string& name, std::uint32_t& type) override {
        // Value names may have up to 16,383 characters, so this holds the longest one and its
        // terminator. It takes 32 KB of stack per call.
        wchar_t buffer[16384];
        DWORD length = 16384;
        DWORD valueType = 0;
        // No data buffer is passed, so the size of the value's data cannot make the call fail.
        LONG rc = RegEnumValueW(toHkey(key), index, buffer, &length, nullptr, &valueType, nullptr, nullptr);
        if (rc == ERROR_SUCCESS) {
            name = fromWide(buffer, length);
            type = valueType;
        }
        return rc;
    }

    long deleteTree(Handle key, const std::string& name) override {
        std::wstring wideName;
        if (!toWideName(name, wideName)) return reg::kInvalidParameter;
        return RegDeleteTreeW(toHkey(key), wideName.c_str());
    }

    long deleteValue(Handle key, const std::string& name) override {
        std::wstring wideName;
        if (!toWideName(name, wideName)) return reg::kInvalidParameter;
        return RegDeleteValueW(toHkey(key), wideName.c_str());
    }

    long createKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) override {
        std::wstring path;
        if (!toWideName(subPath, path)) return reg::kInvalidParameter;
        HKEY key = nullptr;
        // Opens the key if it exists and otherwise creates it, with missing parents, as a
        // non-volatile key with default security. The disposition is not requested, so callers
        // cannot tell the two cases apart.
        LONG rc = RegCreateKeyExW(toHkey(parent), path.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr);
        if (rc == ERROR_SUCCESS) out = fromHkey(key);
        return rc;
    }

    long setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override {
        std::wstring wideName;
        if (!toWideName(name, wideName)) return reg::kInvalidParameter;
        // The size is in bytes and the data is stored as given; for string types the caller
        // includes the terminating NUL in both.
        return RegSetValueExW(toHkey(key), wideName.c_str(), 0, type, data, size);
    }
};

}  // namespace

std::shared_ptr<Registry> makeSystemRegistry() { return std::make_shared<Win32Registry>(); }

}  // namespace kelvane::platform
