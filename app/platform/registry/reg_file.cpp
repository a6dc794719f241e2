#include "platform/registry/reg_file.h"

#include <cstdio>
#include <functional>

#include "core/utils/ascii_text.h"
#include "core/utils/utf16_text.h"

namespace kelvane::platform {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::size_t kWrapColumn = 77;

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::optional<RegRoot> rootFromName(std::string_view name) {
    if (equalsIgnoreAsciiCase(name, "HKEY_LOCAL_MACHINE") || equalsIgnoreAsciiCase(name, "HKLM")) {
        return RegRoot::hklm;
    }
    if (equalsIgnoreAsciiCase(name, "HKEY_CURRENT_USER") || equalsIgnoreAsciiCase(name, "HKCU")) {
        return RegRoot::hkcu;
    }
    return std::nullopt;
}

std::string rootName(RegRoot root) { return root == RegRoot::hklm ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHexNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<std::vector<std::uint8_t>> parseHexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    text = trim(text);
    if (text.empty()) return bytes;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string_view item =
            trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        auto value = parseHexNumber(item, 2);
        if (!value) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*value));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return bytes;
}

// A quoted text starting at text[0] == '"', with \\ and \" escapes. Sets `end`
// to the index after the closing quote.
std::optional<std::string> parseQuoted(std::string_view text, std::size_t& end) {
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
            out += text[++i];
        } else if (c == '"') {
            end = i + 1;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> stringData(std::string_view utf8) {
    std::string bytes;
    appendUtf16LeBytes(utf8ToUtf16(utf8), bytes);
    bytes.append(2, '\0');
    return {bytes.begin(), bytes.end()};
}

std::string decodeText(std::string_view bytes, RegFileEncoding& encoding) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        encoding = RegFileEncoding::utf16le;
        auto text = utf16FromLeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2, bytes.size() - 2);
        return utf16ToUtf8(text);
    }
    encoding = RegFileEncoding::utf8;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
}

struct Parser {
    RegFileContent content;
    bool sawHeader = false;
    std::vector<std::string> pendingComments;

    void fail(int line, std::string message) {
        if (content.errorLine == 0) {
            content.errorLine = line;
            content.error = std::move(message);
        }
    }

    void keyLine(std::string_view line, int number) {
        if (line.back() != ']') return fail(number, "a key line must end with ]");
        std::string_view inner = line.substr(1, line.size() - 2);
        RegFileKey key;
        if (!inner.empty() && inner.front() == '-') {
            key.remove = true;
            inner.remove_prefix(1);
        }
        std::size_t slash = inner.find('\\');
        auto root = rootFromName(inner.substr(0, slash));
        if (!root) {
            return fail(number,
                        "unsupported root key (only HKEY_LOCAL_MACHINE and "
                        "HKEY_CURRENT_USER are kept)");
        }
        key.root = *root;
        if (slash != std::string_view::npos) key.subPath = std::string(inner.substr(slash + 1));
        while (!key.subPath.empty() && key.subPath.back() == '\\') key.subPath.pop_back();
        std::size_t depth = key.subPath.empty() ? 0 : 1;
        for (char c : key.subPath) depth += c == '\\' ? 1 : 0;
        if (depth > kMaxRegKeyDepth) {
            return fail(number, "the key is nested deeper than " + std::to_string(kMaxRegKeyDepth) + " levels");
        }
        if (content.keys.empty()) {
            content.headerComments = std::move(pendingComments);
        } else {
            key.comments = std::move(pendingComments);
        }
        pendingComments.clear();
        content.keys.push_back(std::move(key));
    }

    void valueLine(std::string_view line, int number) {
        if (content.keys.empty() || content.keys.back().remove) {
            return fail(number, "a value must follow a [key] line");
        }
        RegFileValue value;
        std::size_t pos = 0;
        if (line.front() == '@') {
            pos = 1;
        } else {
            auto name = parseQuoted(line, pos);
            if (!name) return fail(number, "the value name has no closing quote");
            value.name = std::move(*name);
        }
        std::string_view rest = trim(line.substr(pos));
        if (rest.empty() || rest.front() != '=') return fail(number, "expected = after the value name");
        rest = trim(rest.substr(1));
        if (rest == "-") {
            value.remove = true;
        } else if (!rest.empty() && rest.front() == '"') {
            std::size_t end = 0;
            auto text = parseQuoted(rest, end);
            if (!text || !trim(rest.substr(end)).empty()) {
                return fail(number, "the string value is not closed by a quote");
            }
            value.type = reg::kTypeSz;
            value.data = stringData(*text);
        } else if (startsWithIgnoreCase(rest, "dword:")) {
            auto number32 = parseHexNumber(trim(rest.substr(6)), 8);
            if (!number32) return fail(number, "dword: needs 1 to 8 hexadecimal digits");
            value.type = reg::kTypeDword;
            for (int shift = 0; shift < 32; shift += 8) {
                value.data.push_back(static_cast<std::uint8_t>(*number32 >> shift));
            }
        } else if (startsWithIgnoreCase(rest, "hex")) {
            std::string_view spec = rest.substr(3);
            value.type = reg::kTypeBinary;
            if (!spec.empty() && spec.front() == '(') {
                std::size_t close = spec.find(')');
                auto type =
                    close == std::string_view::npos ? std::nullopt : parseHexNumber(spec.substr(1, close - 1), 8);
                if (!type) return fail(number, "hex(type) needs a hexadecimal type");
                value.type = *type;
                spec = spec.substr(close + 1);
            }
            if (spec.empty() || spec.front() != ':') return fail(number, "expected : after hex");
            auto bytes = parseHexBytes(spec.substr(1));
            if (!bytes) return fail(number, "hex data must be two-digit bytes separated by commas");
            value.data = std::move(*bytes);
        } else {
            return fail(number, "unknown value data (expected \"text\", dword:, hex: or -)");
        }
        value.comments = std::move(pendingComments);
        pendingComments.clear();
        content.keys.back().values.push_back(std::move(value));
    }

    void line(std::string_view text, int number) {
        text = trim(text);
        if (!sawHeader) {
            if (text.empty()) return;
            if (text != kHeader && text != kHeader4) {
                return fail(number, "not a registry file: the first line must be \"" + std::string(kHeader) + "\"");
            }
            sawHeader = true;
            return;
        }
        if (text.empty()) return;
        if (text.front() == ';') {
            pendingComments.emplace_back(text);
            return;
        }
        if (text.front() == '[') return keyLine(text, number);
        if (text.front() == '"' || text.front() == '@') return valueLine(text, number);
        fail(number, "expected a [key] line or a \"name\"=value line");
    }
};

std::string escapeQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// REG_SZ data that reads back identically from "text": one terminating NUL,
// no other NUL and no line break; anything else is written as hex(1).
std::optional<std::string> plainString(const std::vector<std::uint8_t>& data) {
    if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
    auto units = utf16FromLeBytes(data.data(), data.size());
    if (units.back() != u'\0') return std::nullopt;
    units.pop_back();
    for (char16_t unit : units) {
        if (unit == u'\0' || unit == u'\r' || unit == u'\n') return std::nullopt;
    }
    std::string text = utf16ToUtf8(units);
    if (utf8ToUtf16(text) != units) return std::nullopt;
    return text;
}

void appendValue(const RegFileValue& value, std::string& out) {
    std::string line = value.name.empty() ? "@" : escapeQuoted(value.name);
    line += '=';
    if (value.type == reg::kTypeSz) {
        if (auto text = plainString(value.data)) {
            out += line + escapeQuoted(*text) + "\r\n";
            return;
        }
    }
    if (value.type == reg::kTypeDword && value.data.size() == 4) {
        char digits[9];
        std::uint32_t number =
            static_cast<std::uint32_t>(value.data[0]) | (static_cast<std::uint32_t>(value.data[1]) << 8) |
            (static_cast<std::uint32_t>(value.data[2]) << 16) | (static_cast<std::uint32_t>(value.data[3]) << 24);
        std::snprintf(digits, sizeof digits, "%08x", number);
        out += line + "dword:" + digits + "\r\n";
        return;
    }
    if (value.type == reg::kTypeBinary) {
        line += "hex:";
    } else {
        char type[16];
        std::snprintf(type, sizeof type, "hex(%x):", value.type);
        line += type;
    }
    // reg.exe breaks long data after the comma that brings the line to 77
    // columns, continuing with "\" and a two-blank indent.
    std::size_t column = line.size();
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02x", value.data[i]);
        line += byte;
        if (i + 1 == value.data.size()) break;
        line += ',';
        column += 3;
        if (column >= kWrapColumn) {
            line += "\\\r\n  ";
            column = 2;
        }
    }
    out += line + "\r\n";
}

struct KeyHandle {
    Registry& registry;
    Registry::Handle handle;
    ~KeyHandle() { registry.closeKey(handle); }
};

std::optional<RegFileValue> readRawValue(Registry& registry, Registry::Handle key, const std::string& name,
                                         std::uint32_t type) {
    std::uint32_t size = 0;
    if (registry.queryValue(key, name, &type, nullptr, &size) != reg::kSuccess) return std::nullopt;
    RegFileValue value{name, false, type, std::vector<std::uint8_t>(size)};
    if (size > 0 && registry.queryValue(key, name, &type, value.data.data(), &size) != reg::kSuccess) {
        return std::nullopt;
    }
    value.data.resize(size);
    return value;
}

void collectKey(Registry& registry, Registry::Handle key, RegRoot root, const std::string& subPath,
                std::uint32_t access, std::vector<RegFileKey>& out) {
    RegFileKey entry{root, subPath, false, {}};
    std::string name;
    std::uint32_t type = 0;
    for (std::uint32_t index = 0; registry.enumValue(key, index, name, type) == reg::kSuccess; ++index) {
        if (auto value = readRawValue(registry, key, name, type)) {
            entry.values.push_back(std::move(*value));
        }
    }
    out.push_back(std::move(entry));
    std::vector<std::string> children;
    for (std::uint32_t index = 0; registry.enumKey(key, index, name, nullptr) == reg::kSuccess; ++index) {
        children.push_back(name);
    }
    for (const auto& child : children) {
        Registry::Handle childHandle = 0;
        if (registry.openKey(key, child, access, childHandle) != reg::kSuccess) continue;
        KeyHandle guard{registry, childHandle};
        collectKey(registry, childHandle, root, subPath.empty() ? child : subPath + "\\" + child, access, out);
    }
}

}  // namespace

RegFileContent RegFile::parse(std::string_view bytes) {
    Parser parser;
    std::string text = decodeText(bytes, parser.content.encoding);
    std::string_view rest = text;
    int number = 0;
    std::string joined;
    int joinedStart = 0;
    while (!rest.empty() && parser.content.ok()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++number;
        std::string_view trimmed = trim(line);
        if (joined.empty()) joinedStart = number;
        // Long hex data continues on the next line after a trailing backslash.
        if (!trimmed.empty() && trimmed.back() == '\\' &&
            (!joined.empty() || trimmed.find("=hex") != std::string_view::npos)) {
            joined += trimmed.substr(0, trimmed.size() - 1);
            continue;
        }
        if (!joined.empty()) {
            joined += trimmed;
            parser.line(joined, joinedStart);
            joined.clear();
        } else {
            parser.line(line, number);
        }
    }
    if (parser.content.ok() && !joined.empty()) parser.line(joined, joinedStart);
    if (parser.content.ok() && !parser.sawHeader && !trim(text).empty()) {
        parser.fail(1, "not a registry file");
    }
    if (parser.content.keys.empty()) {
        parser.content.headerComments = std::move(parser.pendingComments);
    } else {
        parser.content.trailingComments = std::move(parser.pendingComments);
    }
    if (!parser.content.ok()) parser.content.keys.clear();
    return std::move(parser.content);
}

std::string RegFile::format(const std::vector<RegFileKey>& keys, RegFileEncoding encoding,
                            const std::vector<std::string>& headerComments,
                            const std::vector<std::string>& trailingComments) {
    std::string text = std::string(kHeader) + "\r\n\r\n";
    for (const auto& comment : headerComments) text += comment + "\r\n";
    if (!headerComments.empty()) text += "\r\n";
    for (const auto& key : keys) {
        for (const auto& comment : key.comments) text += comment + "\r\n";
        text += "[";
        if (key.remove) text += "-";
        text += rootName(key.root);
        if (!key.subPath.empty()) text += "\\" + key.subPath;
        text += "]\r\n";
        for (const auto& value : key.values) {
            for (const auto& comment : value.comments) text += comment + "\r\n";
            if (value.remove) {
                text += (value.name.empty() ? "@" : escapeQuoted(value.name)) + "=-\r\n";
            } else {
                appendValue(value, text);
            }
        }
        text += "\r\n";
    }
    for (const auto& comment : trailingComments) text += comment + "\r\n";
    if (encoding == RegFileEncoding::utf8) return text;
    std::string bytes = "\xFF\xFE";
    appendUtf16LeBytes(utf8ToUtf16(text), bytes);
    return bytes;
}

long RegFile::import(Registry& registry, const std::vector<RegFileKey>& keys) {
    // File paths are physical, so no view may redirect them.
    constexpr std::uint32_t kAccess = reg::kAllAccess | reg::kWow64_64Key;
    for (const auto& key : keys) {
        if (key.remove) {
            std::size_t slash = key.subPath.rfind('\\');
            std::string parentPath = slash == std::string::npos ? "" : key.subPath.substr(0, slash);
            std::string name = key.subPath.substr(slash == std::string::npos ? 0 : slash + 1);
            Registry::Handle parent = 0;
            if (name.empty() ||
                registry.openKey(reg::rootHandle(key.root), parentPath, kAccess, parent) != reg::kSuccess) {
                continue;
            }
            KeyHandle guard{registry, parent};
            registry.deleteTree(parent, name);
            continue;
        }
        Registry::Handle handle = 0;
        if (long rc = registry.createKey(reg::rootHandle(key.root), key.subPath, kAccess, handle);
            rc != reg::kSuccess) {
            return rc;
        }
        KeyHandle guard{registry, handle};
        for (const auto& value : key.values) {
            if (value.remove) {
                registry.deleteValue(handle, value.name);
                continue;
            }
            long rc = registry.setValue(handle, value.name, value.type, value.data.data(),
                                        static_cast<std::uint32_t>(value.data.size()));
            if (rc != reg::kSuccess) return rc;
        }
    }
    return reg::kSuccess;
}

std::optional<std::string> RegFile::exportKey(Registry& registry, RegRoot root, RegView view,
                                              const std::string& subPath) {
    std::uint32_t access = reg::kRead | reg::viewFlag(view);
    Registry::Handle handle = 0;
    if (registry.openKey(reg::rootHandle(root), subPath, access, handle) != reg::kSuccess) {
        return std::nullopt;
    }
    KeyHandle guard{registry, handle};
    std::vector<RegFileKey> keys;
    collectKey(registry, handle, root, physicalSubPath(root, view, subPath), access, keys);
    return format(keys, RegFileEncoding::utf16le);
}

}  // namespace kelvane::platform
