#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace kelvane::platform {

struct RegSubKeyInfo {
    std::string name;
    std::chrono::sys_seconds lastWriteTime{};
    std::int64_t subKeyCount = 0;  // 0 when the subkey could not be opened or queried
    std::int64_t valueCount = 0;
};

// A value's type and its bytes exactly as stored.
struct RegValueData {
    std::uint32_t type = 0;  // REG_* code
    std::string bytes;
    bool operator==(const RegValueData&) const = default;
};

struct RegValueEntry {
    std::string name;        // never empty: the default value is not listed
    std::uint32_t type = 0;  // REG_* code
};

// One open registry key: the program's only door to the registry. Move-only;
// the handle closes when the key goes, on every path, or earlier by close().
// Failures are values (null, empty list, false), never exceptions; after
// close() every operation returns its empty result without calling the
// registry.
class RegKey {
public:
    // Null when the key does not open (no log line). The display path is
    // "HKLM"/"HKCU", then "\" and subPath when subPath is not empty.
    static std::optional<RegKey> open(RegRoot root, const std::string& subPath, RegView view, bool writable = false);
    // Opened writable, made first (with the keys above it) when missing; null
    // when that is refused.
    static std::optional<RegKey> create(RegRoot root, const std::string& subPath, RegView view);

    RegKey(RegKey&& other) noexcept;
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey();

    // Always read-only and in this key's view, whatever this key's mask.
    std::optional<RegKey> openSubKey(const std::string& name) const;
    // REG_SZ or REG_EXPAND_SZ (unexpanded); a stored value of size 0 is "".
    std::optional<std::string> readString(const std::string& name) const;
    std::optional<std::uint32_t> readDword(const std::string& name) const;
    // Any type; null when the value does not exist or cannot be read.
    std::optional<RegValueData> readValue(const std::string& name) const;
    // Writes the value back as it was read (a restore); needs a writable key.
    bool writeValue(const std::string& name, const RegValueData& value);
    // The stored bytes whatever the type; null when there is no such value.
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& name) const;
    std::vector<std::string> enumSubKeyNames() const;
    std::vector<RegSubKeyInfo> enumSubKeys() const;
    std::vector<RegValueEntry> enumValues() const;
    bool deleteSubTree(const std::string& name);
    bool deleteValue(const std::string& name);
    // REG_BINARY; false (and a log line) when the system refuses.
    bool setBinary(const std::string& name, const std::vector<std::uint8_t>& data);
    void close();

    std::uint64_t handle() const { return _handle; }
    const std::string& path() const { return _path; }
    RegView view() const { return _view; }
    bool closed() const { return _closed; }

    // 100 ns intervals since 1601 to whole UTC seconds; anything before 1970
    // becomes the Unix epoch.
    static std::chrono::sys_seconds fileTimeToUtc(std::uint64_t fileTime);

private:
    RegKey(std::shared_ptr<Registry> registry, std::uint64_t handle, std::string path, RegView view);

    std::shared_ptr<Registry> _registry;
    std::uint64_t _handle = 0;
    std::string _path;
    RegView _view = RegView::v64;
    bool _closed = true;
};

}  // namespace kelvane::platform
