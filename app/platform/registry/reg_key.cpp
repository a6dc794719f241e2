/*
 * Wraps one registry handle and turns return codes into optionals, lists and booleans. The static
 * openers fetch the process-wide backend once and store that pointer in the key, so later reads,
 * writes and the final close go to the backend that issued the handle, even if another is
 * installed meanwhile. The closed flag decides ownership: it is set by closing and by being moved
 * from, and operations test it before touching the backend pointer. Failed changes and creation
 * log a warning, failed reads stay silent, and two of the enumerations log an unusual end at debug
 * level.
 */
#include "platform/registry/reg_key.h"

#include <algorithm>
#include <utility>

#include "core/utils/logger.h"
#include "core/utils/utf16_text.h"

namespace kelvane::platform {
namespace {

const std::string kTag = "RegistryReader";

// 259 is the normal end of a list; any other code is worth a debug line.
void logEnumerationEnd(const char* call, long rc, const std::string& path, std::uint32_t index) {
    if (rc == reg::kNoMoreItems) return;
    AppLogger::debug(
        std::string(call) + " rc=" + std::to_string(rc) + " at " + path + "[" + std::to_string(index) + "]", kTag);
}

}  // namespace

RegKey::RegKey(std::shared_ptr<Registry> registry, std::uint64_t handle, std::string path, RegView view)
    : _registry(std::move(registry)), _handle(handle), _path(std::move(path)), _view(view), _closed(false) {}

// The source is marked closed, so its destructor does not close the handle a second time. Its
// backend pointer is null after the move, which is why methods must test the closed flag before
// using it.
RegKey::RegKey(RegKey&& other) noexcept
    : _registry(std::move(other._registry)),
      _handle(other._handle),
      _path(std::move(other._path)),
      _view(other._view),
      _closed(std::exchange(other._closed, true)) {}

RegKey& RegKey::operator=(RegKey&& other) noexcept {
    if (this != &other) {
        // The key held so far must be closed before its handle is overwritten, or that handle
        // would leak. The self-assignment test above keeps this call from closing the handle that
        // is about to be kept.
        close();
        _registry = std::move(other._registry);
        _handle = other._handle;
        _path = std::move(other._path);
        _view = other._view;
        _closed = std::exchange(other._closed, true);
    }
    return *this;
}

RegKey::~RegKey() { close(); }

std::optional<RegKey> RegKey::open(RegRoot root, const std::string& subPath, RegView view, bool writable) {
    auto backend = registry();
    // The view flag goes into the access mask: a read-only open in the 64-bit view asks for
    // 0x20019 | 0x100 = 0x20119, a writable one in the 32-bit view for 0x2001B | 0x200 = 0x2021B.
    std::uint32_t access = (writable ? reg::kWritable : reg::kRead) | reg::viewFlag(view);
    Registry::Handle handle = 0;
    if (backend->openKey(reg::rootHandle(root), subPath, access, handle) != reg::kSuccess) {
        return std::nullopt;
    }
    std::string path = displayPrefix(root);
    if (!subPath.empty()) path += "\\" + subPath;
    return RegKey(std::move(backend), handle, std::move(path), view);
}

// Unlike open(), a refusal here is logged, with the Win32 code.
std::optional<RegKey> RegKey::create(RegRoot root, const std::string& subPath, RegView view) {
    auto backend = registry();
    Registry::Handle handle = 0;
    const long rc = backend->createKey(reg::rootHandle(root), subPath, reg::kWritable | reg::viewFlag(view), handle);
    if (rc != reg::kSuccess) {
        AppLogger::warn("RegCreateKeyEx(" + displayPrefix(root) + "\\" + subPath + ") rc=" + std::to_string(rc), kTag);
        return std::nullopt;
    }
    std::string path = displayPrefix(root);
    if (!subPath.empty()) path += "\\" + subPath;
    return RegKey(std::move(backend), handle, std::move(path), view);
}

std::optional<RegKey> RegKey::openSubKey(const std::string& name) const {
    if (_closed) return std::nullopt;
    Registry::Handle handle = 0;
    if (_registry->openKey(_handle, name, reg::kRead | reg::viewFlag(_view), handle) != reg::kSuccess) {
        return std::nullopt;
    }
    // The child copies the shared backend pointer and has its own handle, so it stays usable after
    // this key is closed or destroyed.
    return RegKey(_registry, handle, _path + "\\" + name, _view);
}

// Asks twice: first for type and size with no buffer, then for the data. If the value grows
// between the calls, the second one fails with kMoreData and the result is null.
std::optional<std::string> RegKey::readString(const std::string& name) const {
    if (_closed) return std::nullopt;
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (_registry->queryValue(_handle, name, &type, nullptr, &size) != reg::kSuccess) {
        return std::nullopt;
    }
    if (type != reg::kTypeSz && type != reg::kTypeExpandSz) return std::nullopt;
    if (size == 0) return std::string();
    // Two spare zero bytes terminate data stored without its NUL.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size) + 2, 0);
    // The size passed is still the stored one, without the spare bytes, so the backend cannot fill
    // them.
    if (_registry->queryValue(_handle, name, &type, buffer.data(), &size) != reg::kSuccess) {
        return std::nullopt;
    }
    std::u16string text = utf16FromLeBytes(buffer.data(), buffer.size());
    // Going through c_str() cuts the text at its first NUL. "ab" stored with its terminator is 6
    // bytes, the buffer 8, the decoded text 4 units, and the result "ab". Anything stored after an
    // embedded NUL is dropped.
    return utf16ToUtf8(std::u16string_view(text.c_str()));
}

std::optional<std::uint32_t> RegKey::readDword(const std::string& name) const {
    if (_closed) return std::nullopt;
    std::uint8_t data[4] = {};
    // Room for exactly four bytes: a longer value fails with kMoreData and reads as null. If fewer
    // bytes are stored, the missing high ones stay zero.
    std::uint32_t size = sizeof data;
    std::uint32_t type = 0;
    if (_registry->queryValue(_handle, name, &type, data, &size) != reg::kSuccess || type != reg::kTypeDword) {
        return std::nullopt;
    }
    // Little-endian whatever the host: bytes 01 02 00 00 give 1 + 2 * 256 = 513. The top byte is
    // widened to unsigned before its shift, because shifting it as an int could reach the sign
    // bit.
    return static_cast<std::uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) |
           (static_cast<std::uint32_t>(data[3]) << 24);
}

std::optional<RegValueData> RegKey::readValue(const std::string& name) const {
    if (_closed) return std::nullopt;
    RegValueData value;
    std::uint32_t size = 0;
    if (_registry->queryValue(_handle, name, &value.type, nullptr, &size) != reg::kSuccess) return std::nullopt;
    std::vector<std::uint8_t> buffer(size);
    // An empty value is complete after the first query, so it comes back with its type and no
    // bytes.
    if (size > 0 && _registry->queryValue(_handle, name, &value.type, buffer.data(), &size) != reg::kSuccess) {
        return std::nullopt;
    }
    // The second query updates the size, so a value that shrank in between is cut to what was
    // really delivered.
    value.bytes.assign(reinterpret_cast<const char*>(buffer.data()), std::min<std::size_t>(size, buffer.size()));
    return value;
}

bool RegKey::writeValue(const std::string& name, const RegValueData& value) {
    if (_closed) return false;
    long rc = _registry->setValue(_handle, name, value.type, reinterpret_cast<const std::uint8_t*>(value.bytes.data()),
                                  static_cast<std::uint32_t>(value.bytes.size()));
    if (rc == reg::kSuccess) return true;
    AppLogger::warn("RegSetValue(" + _path + "\\" + name + ") rc=" + std::to_string(rc), kTag);
    return false;
}

std::optional<std::vector<std::uint8_t>> RegKey::readBytes(const std::string& name) const {
    std::optional<RegValueData> value = readValue(name);
    if (!value) return std::nullopt;
    return std::vector<std::uint8_t>(value->bytes.begin(), value->bytes.end());
}

std::vector<std::string> RegKey::enumSubKeyNames() const {
    std::vector<std::string> names;
    if (_closed) return names;
    std::string name;
    for (std::uint32_t index = 0;; ++index) {
        // Any failure ends the list, not just kNoMoreItems, and the names gathered so far are
        // returned.
        if (_registry->enumKey(_handle, index, name, nullptr) != reg::kSuccess) break;
        names.push_back(name);
    }
    return names;
}

std::vector<RegSubKeyInfo> RegKey::enumSubKeys() const {
    std::vector<RegSubKeyInfo> keys;
    if (_closed) return keys;
    std::string name;
    for (std::uint32_t index = 0;; ++index) {
        std::uint64_t enumerated = 0;
        long rc = _registry->enumKey(_handle, index, name, &enumerated);
        if (rc != reg::kSuccess) {
            logEnumerationEnd("RegEnumKeyEx", rc, _path, index);
            break;
        }
        // The time from the enumeration and zero counts are the fallback, so a subkey that refuses
        // to open is still listed. When it opens, its own query replaces all three.
        RegSubKeyInfo info{name, fileTimeToUtc(enumerated), 0, 0};
        // The child key lives only for this block, so its handle closes before the next index is
        // asked for.
        if (auto sub = openSubKey(name)) {
            std::uint32_t subKeys = 0;
            std::uint32_t values = 0;
            std::uint64_t written = 0;
            if (_registry->queryInfoKey(sub->_handle, &subKeys, &values, &written) == reg::kSuccess) {
                info.subKeyCount = subKeys;
                info.valueCount = values;
                info.lastWriteTime = fileTimeToUtc(written);
            }
        }
        keys.push_back(std::move(info));
    }
    return keys;
}

std::vector<RegValueEntry> RegKey::enumValues() const {
    std::vector<RegValueEntry> values;
    if (_closed) return values;
    std::string name;
    for (std::uint32_t index = 0;; ++index) {
        std::uint32_t type = 0;
        long rc = _registry->enumValue(_handle, index, name, type);
        if (rc != reg::kSuccess) {
            logEnumerationEnd("RegEnumValue", rc, _path, index);
            break;
        }
        // The default value has an empty name and is left out, but it still takes up an index, so
        // the counter moves on regardless.
        if (!name.empty()) values.push_back({name, type});
    }
    return values;
}

bool RegKey::deleteSubTree(const std::string& name) {
    if (_closed) return false;
    // An empty name would make RegDeleteTreeW empty this key itself.
    long rc = name.empty() ? reg::kInvalidParameter : _registry->deleteTree(_handle, name);
    if (rc == reg::kSuccess) return true;
    AppLogger::warn("RegDeleteTree(" + _path + "\\" + name + ") rc=" + std::to_string(rc), kTag);
    return false;
}

// A value that is already missing counts as a failure too: it is logged and gives false.
bool RegKey::deleteValue(const std::string& name) {
    if (_closed) return false;
    long rc = _registry->deleteValue(_handle, name);
    if (rc == reg::kSuccess) return true;
    AppLogger::warn("RegDeleteValue(" + _path + "\\" + name + ") rc=" + std::to_string(rc), kTag);
    return false;
}

bool RegKey::setBinary(const std::string& name, const std::vector<std::uint8_t>& data) {
    if (_closed) return false;
    const long rc =
        _registry->setValue(_handle, name, reg::kTypeBinary, data.data(), static_cast<std::uint32_t>(data.size()));
    if (rc == reg::kSuccess) return true;
    AppLogger::warn("RegSetValueEx(" + _path + "\\" + name + ") rc=" + std::to_string(rc), kTag);
    return false;
}

void RegKey::close() {
    if (_closed) return;
    // Set before the call, so a second close(), or the destructor after an explicit one, does
    // nothing. The result of closeKey is ignored.
    _closed = true;
    _registry->closeKey(_handle);
}

std::chrono::sys_seconds RegKey::fileTimeToUtc(std::uint64_t fileTime) {
    // Seconds from 1601 to 1970. A file time of 116,444,736,010,000,000 divides to 11,644,473,601
    // seconds, which is one second after the Unix epoch.
    constexpr std::int64_t kEpochOffsetSeconds = 11'644'473'600;
    auto seconds = static_cast<std::int64_t>(fileTime / 10'000'000);
    if (seconds < kEpochOffsetSeconds) return std::chrono::sys_seconds{};
    return std::chrono::sys_seconds{std::chrono::seconds{seconds - kEpochOffsetSeconds}};
}

}  // namespace kelvane::platform
