#include "platform/shell/shell_link_reader.h"

#include <cstdint>
#include <string>

#include "core/utils/utf16_text.h"

namespace kelvane::platform {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kHasTargetIdList = 0x01;
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasName = 0x04;
constexpr std::uint32_t kHasRelativePath = 0x08;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kHasIconLocation = 0x40;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr std::uint32_t kCommonNetworkRelativeLink = 0x02;
constexpr std::uint32_t kEnvironmentBlockSignature = 0xA0000001;
constexpr std::uint32_t kEnvironmentBlockSize = 0x314;

// A window on the bytes; every read says whether the bytes were there.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : _bytes(bytes) {}

    std::size_t position() const { return _pos; }
    std::size_t remaining() const { return _bytes.size() - _pos; }
    bool skip(std::size_t n) {
        if (n > remaining()) return false;
        _pos += n;
        return true;
    }
    bool u16(std::uint32_t& out) { return number(2, out); }
    bool u32(std::uint32_t& out) { return number(4, out); }
    bool view(std::size_t n, std::string_view& out) {
        if (n > remaining()) return false;
        out = _bytes.substr(_pos, n);
        _pos += n;
        return true;
    }

private:
    bool number(std::size_t n, std::uint32_t& out) {
        if (n > remaining()) return false;
        out = 0;
        for (std::size_t i = 0; i < n; ++i) {
            out |= static_cast<std::uint32_t>(static_cast<unsigned char>(_bytes[_pos + i])) << (8 * i);
        }
        _pos += n;
        return true;
    }

    std::string_view _bytes;
    std::size_t _pos = 0;
};

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        out |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return out;
}

// ANSI strings of a link are in the writer's code page, which a file does
// not record; Latin-1 keeps ASCII exact and every byte visible.
std::string fromAnsi(std::string_view bytes) {
    std::u16string units(bytes.begin(), bytes.end());
    for (std::size_t i = 0; i < bytes.size(); ++i) units[i] = static_cast<unsigned char>(bytes[i]);
    return utf16ToUtf8(units);
}

std::string fromUnicode(std::string_view bytes) {
    auto units = utf16FromLeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return utf16ToUtf8(std::u16string_view(units.c_str()));
}

// A NUL-terminated string inside `block` from `offset`; null when the
// terminator is missing before the block ends.
std::optional<std::string> ansiAt(std::string_view block, std::uint32_t offset) {
    if (offset >= block.size()) return std::nullopt;
    std::size_t end = block.find('\0', offset);
    if (end == std::string_view::npos) return std::nullopt;
    return fromAnsi(block.substr(offset, end - offset));
}

std::optional<std::string> unicodeAt(std::string_view block, std::uint32_t offset) {
    for (std::size_t i = offset; i + 1 < block.size(); i += 2) {
        if (block[i] == '\0' && block[i + 1] == '\0') {
            return fromUnicode(block.substr(offset, i - offset));
        }
    }
    return std::nullopt;
}

std::optional<std::string> linkInfoTarget(std::string_view info) {
    if (info.size() < 0x1C) return std::nullopt;
    std::uint32_t headerSize = readU32(info, 4);
    std::uint32_t flags = readU32(info, 8);
    std::uint32_t localBaseOffset = readU32(info, 0x10);
    std::uint32_t networkOffset = readU32(info, 0x14);
    std::uint32_t suffixOffset = readU32(info, 0x18);
    bool unicodeOffsets = headerSize >= 0x24;
    if (headerSize > info.size() || (unicodeOffsets && info.size() < 0x24)) return std::nullopt;

    auto suffix =
        unicodeOffsets && readU32(info, 0x20) != 0 ? unicodeAt(info, readU32(info, 0x20)) : ansiAt(info, suffixOffset);
    if (!suffix) return std::nullopt;
    if (flags & kVolumeIdAndLocalBasePath) {
        auto base = unicodeOffsets && readU32(info, 0x1C) != 0 ? unicodeAt(info, readU32(info, 0x1C))
                                                               : ansiAt(info, localBaseOffset);
        if (!base) return std::nullopt;
        return *base + *suffix;
    }
    if (flags & kCommonNetworkRelativeLink) {
        // CommonNetworkRelativeLink: size, flags, then the offset of NetName.
        if (networkOffset > info.size() || info.size() - networkOffset < 0x14) return std::nullopt;
        std::string_view network = info.substr(networkOffset);
        std::uint32_t networkSize = readU32(network, 0);
        if (networkSize < 0x14 || networkSize > network.size()) return std::nullopt;
        network = network.substr(0, networkSize);
        auto share = ansiAt(network, readU32(network, 8));
        if (!share) return std::nullopt;
        return suffix->empty() ? *share : *share + "\\" + *suffix;
    }
    return std::string();
}

}  // namespace

std::optional<ShortcutInfo> ShellLinkReader::parse(std::string_view bytes) {
    Cursor in(bytes);
    std::uint32_t headerSize = 0;
    std::string_view clsid;
    std::uint32_t flags = 0;
    if (!in.u32(headerSize) || headerSize != kHeaderSize || !in.view(16, clsid) ||
        clsid != std::string_view(reinterpret_cast<const char*>(kLinkClsid), 16) || !in.u32(flags) ||
        !in.skip(kHeaderSize - in.position())) {
        return std::nullopt;
    }

    if (flags & kHasTargetIdList) {
        std::uint32_t idListSize = 0;
        if (!in.u16(idListSize) || !in.skip(idListSize)) return std::nullopt;
    }

    ShortcutInfo info;
    if (flags & kHasLinkInfo) {
        std::size_t start = in.position();
        std::uint32_t linkInfoSize = 0;
        std::string_view block;
        if (!in.u32(linkInfoSize) || linkInfoSize < 4) return std::nullopt;
        in = Cursor(bytes);
        if (!in.skip(start) || !in.view(linkInfoSize, block)) return std::nullopt;
        auto target = linkInfoTarget(block);
        if (!target) return std::nullopt;
        info.targetPath = std::move(*target);
    }

    const bool unicode = flags & kIsUnicode;
    auto readString = [&](std::string& out) {
        std::uint32_t count = 0;
        std::string_view text;
        if (!in.u16(count) || !in.view(unicode ? count * 2u : count, text)) return false;
        // Some writers count the terminating NUL as well; it ends the text.
        out = unicode ? fromUnicode(text) : fromAnsi(text.substr(0, text.find('\0')));
        return true;
    };
    std::string ignored;
    for (std::uint32_t field : {kHasName, kHasRelativePath, kHasWorkingDir, kHasArguments, kHasIconLocation}) {
        if (!(flags & field)) continue;
        std::string& out = field == kHasWorkingDir  ? info.workingDirectory
                           : field == kHasArguments ? info.arguments
                                                    : ignored;
        if (!readString(out)) return std::nullopt;
    }

    // Extra data blocks, up to the terminal block (a size below 4).
    for (;;) {
        std::uint32_t blockSize = 0;
        if (!in.u32(blockSize)) return std::nullopt;
        if (blockSize < 4) break;
        std::string_view block;
        if (blockSize < 8 || !in.view(blockSize - 4, block)) return std::nullopt;
        if (readU32(block, 0) != kEnvironmentBlockSignature) continue;
        if (blockSize != kEnvironmentBlockSize) return std::nullopt;
        // TargetAnsi (260 bytes), then TargetUnicode (520 bytes).
        std::string target = fromUnicode(block.substr(4 + 260, 520));
        if (target.empty()) {
            std::string_view ansi = block.substr(4, 260);
            target = fromAnsi(ansi.substr(0, ansi.find('\0')));
        }
        if (!target.empty()) info.targetPath = std::move(target);
    }
    return info;
}

}  // namespace kelvane::platform
