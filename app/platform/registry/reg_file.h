#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace kelvane::platform {

enum class RegFileEncoding { utf16le, utf8 };

struct RegFileValue {
    std::string name;     // "" is the default value (written @)
    bool remove = false;  // "name"=- in an import file
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::string> comments{};  // ";" lines just above the value line
};

struct RegFileKey {
    RegRoot root = RegRoot::hkcu;
    std::string subPath;  // physical path below the root
    bool remove = false;  // [-HKEY_...] in an import file
    std::vector<RegFileValue> values;
    std::vector<std::string> comments{};  // ";" lines just above the [key] line
};

// Windows refuses keys nested deeper than this; the reader does too, which
// also keeps every walk over a loaded registry's keys short.
inline constexpr std::size_t kMaxRegKeyDepth = 512;

struct RegFileContent {
    std::vector<RegFileKey> keys;
    RegFileEncoding encoding = RegFileEncoding::utf16le;
    // ";" lines before the first key and after everything else, so a file a
    // person annotated keeps its notes when it is written back.
    std::vector<std::string> headerComments;
    std::vector<std::string> trailingComments;
    int errorLine = 0;  // 1-based line of the first error; 0 when the file parsed
    std::string error;
    bool ok() const { return errorLine == 0; }
};

// The text format `reg.exe export` writes: "Windows Registry Editor Version
// 5.00", [key] sections, "name"="text", dword:, hex(N): with continuation
// lines. UTF-16LE with BOM, or UTF-8 (with or without BOM) on reading.
class RegFile {
public:
    static RegFileContent parse(std::string_view bytes);
    static std::string format(const std::vector<RegFileKey>& keys, RegFileEncoding encoding,
                              const std::vector<std::string>& headerComments = {},
                              const std::vector<std::string>& trailingComments = {});

    // Applies the keys (removals included) to `registry`; the first failing
    // Win32 code, or 0.
    static long import(Registry& registry, const std::vector<RegFileKey>& keys);

    // One key with all its subkeys and values, as `reg.exe export` would
    // write it (UTF-16LE with BOM); null when the key does not open.
    static std::optional<std::string> exportKey(Registry& registry, RegRoot root, RegView view,
                                                const std::string& subPath);
};

}  // namespace kelvane::platform
