#include "platform/files/verbatim_path.h"

#include "core/utils/path_text.h"
#include "core/utils/windows_path.h"

namespace kelvane::platform {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isDrivePath(std::string_view p) {
    return p.size() >= 3 && isLetter(p[0]) && p[1] == ':' && (p[2] == '\\' || p[2] == '/');
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::optional<std::string> verbatimWindowsPath(std::string_view path) {
    // `rest` below is a view into this copy, so `text` must outlive it and keep its length.
    std::string text(path);
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    std::string_view rest = text;
    bool unc = false;
    if (rest.starts_with("\\\\?\\") || rest.starts_with("\\\\.\\")) {
        rest.remove_prefix(4);
        if (rest.size() >= 4 && (rest.substr(0, 4) == "UNC\\" || rest.substr(0, 4) == "unc\\")) {
            rest.remove_prefix(4);
            unc = true;
        }
    } else if (rest.starts_with("\\\\")) {
        rest.remove_prefix(2);
        unc = true;
    }
    if (unc) {
        // Server and share must both be there, or the text names no share.
        auto server = rest.find('\\');
        // "\\server" has no second separator and "\\server\" nothing after it, so both give
        // nullopt; "\\server\share" passes.
        if (server == 0 || server == std::string_view::npos || server + 1 >= rest.size() || rest[server + 1] == '\\') {
            return std::nullopt;
        }
        std::string n = normalizeWindowsPath("\\\\" + std::string(rest));
        // The two leading backslashes are cut because the UNC prefix replaces them:
        // "//server/share" becomes "\\?\UNC\server\share".
        return "\\\\?\\UNC\\" + n.substr(2);
    }
    if (!isDrivePath(rest)) return std::nullopt;
    return "\\\\?\\" + normalizeWindowsPath(rest);
}

bool isAbsolutePathText(std::string_view path) {
    if constexpr (kPathSeparator == '\\') {
        return verbatimWindowsPath(path).has_value();
    } else {
        return path.starts_with('/');
    }
}

bool isJoinableName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Both separators are refused on every system, even where a backslash may legally stand in
        // a name.
        if (isSeparator(c)) return false;
    }
    return true;
}

}  // namespace kelvane::platform
