#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/shell/shell_link_reader.h"
#include "platform/shell/shortcut_resolver.h"

namespace kelvane::platform {
namespace {

// The HRESULTs IPersistFile::Load gives for these cases on Windows, so the
// log reads the same on both platforms.
constexpr long kFileNotFound = -2147024894;  // 0x80070002
constexpr long kNotAShortcut = -2147467259;  // E_FAIL
constexpr long kAccessDenied = -2147024891;  // 0x80070005, also for a folder
// Real shortcuts are a few kilobytes; a bigger file is not read whole.
constexpr std::size_t kMaxLinkBytes = 1 << 20;

}  // namespace

std::optional<ShortcutInfo> ShortcutResolver::resolve(const std::string& lnkPath) noexcept {
    try {
        std::error_code ec;
        bool folder = std::filesystem::is_directory(toFsPath(lnkPath), ec);
        std::ifstream in(toFsPath(lnkPath), std::ios::binary);
        long hr = folder ? kAccessDenied : kFileNotFound;
        if (in && !folder) {
            std::string bytes(kMaxLinkBytes + 1, '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(in.gcount()));
            if (bytes.size() <= kMaxLinkBytes) {
                if (auto info = ShellLinkReader::parse(bytes)) return info;
            }
            hr = kNotAShortcut;
        }
        AppLogger::debug("IPersistFile.Load failed hr=" + std::to_string(hr) + " (" + lnkPath + ")", "Shortcut");
    } catch (const std::exception& e) {
        AppLogger::warn("resolve " + lnkPath + " failed: " + e.what() + "\nShortcutResolver::resolve", "Shortcut");
    }
    return std::nullopt;
}

}  // namespace kelvane::platform
