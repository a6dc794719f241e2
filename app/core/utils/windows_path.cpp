/*
 * Rewrites Windows path texts by string work alone, without asking the disk. normalizeWindowsPath
 * settles separators and dot segments; canonicalWindowsPath first strips device prefixes, turns
 * shares that lead back to this machine into local paths and trims each name, then finishes with
 * the normaliser. Both repeat their single pass until the text stops changing, with a limit of 64
 * further passes.
 */
#include "core/utils/windows_path.h"

#include <vector>

namespace kelvane {

// Splits off the prefix that ".." must not climb past, folds the other segments on a stack and
// joins them again: "C:/a/./b/../c/" keeps "C:", is left with a and c, and returns "C:\a\c".
static std::string normalizeOnce(std::string_view path) {
    std::string text(path);
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    std::string prefix;
    std::size_t rest = 0;
    bool rooted = false;
    bool unc = false;
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        // \\server\share is the root of a UNC path.
        unc = true;
        rooted = true;
        std::size_t server = text.find('\\', 2);
        // With no backslash after the share, the whole text becomes the prefix, so
        // "\\server\share" and even "\\server" have no segments to fold.
        std::size_t share = server == std::string::npos ? std::string::npos : text.find('\\', server + 1);
        prefix = text.substr(0, share);
        rest = share == std::string::npos ? text.size() : share;
    } else if (text.size() >= 2 && text[1] == ':' &&
               ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        prefix = text.substr(0, 2);
        rest = 2;
        // "C:x" depends on that drive's current folder, so it does not count as rooted and its
        // leading ".." segments are kept.
        rooted = text.size() > 2 && text[2] == '\\';
    } else {
        rooted = !text.empty() && text[0] == '\\';
    }

    // These are views into text, which must not change until out has been built.
    std::vector<std::string_view> segments;
    std::string_view remaining = std::string_view(text).substr(rest);
    while (!remaining.empty()) {
        std::size_t end = remaining.find('\\');
        std::string_view segment = remaining.substr(0, end);
        remaining = end == std::string_view::npos ? std::string_view() : remaining.substr(end + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // A kept ".." must not be cancelled by the next one: "..\..\x" stays as it is, while
            // "a\..\x" becomes "x". On a rooted path a ".." with nothing to pop is dropped, so
            // "C:\..\x" is "C:\x".
            if (!segments.empty() && segments.back() != "..") {
                segments.pop_back();
            } else if (!rooted) {
                segments.push_back(segment);
            }
            continue;
        }
        segments.push_back(segment);
    }

    std::string out = prefix;
    // A drive root needs its backslash, since "C:" and "C:\" name different places; a bare UNC
    // root goes without.
    if (rooted && !(unc && segments.empty())) out += '\\';
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '\\';
        out += segments[i];
    }
    if (out.empty()) return ".";
    return out;
}

// A pass can leave a "." or ".." that only a further pass folds (a name the
// first pass emptied); callers compare the form that no longer changes.
std::string normalizeWindowsPath(std::string_view path) {
    std::string current = normalizeOnce(path);
    for (int pass = 0; pass < 64; ++pass) {
        std::string next = normalizeOnce(current);
        if (next == current) break;
        current = std::move(next);
    }
    return current;
}

}  // namespace kelvane

namespace kelvane {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        char b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Strips every leading Win32 or NT prefix; "\\?\UNC\s\x" becomes "\\s\x".
std::string stripPrefixes(std::string text) {
    // The UNC forms are tried before the plain ones: "\\?\UNC\s\x" also starts with "\\?\", and
    // removing just that would leave the relative text "UNC\s\x".
    constexpr std::string_view kUnc[] = {"\\\\?\\unc\\", "\\\\.\\unc\\", "\\??\\unc\\"};
    constexpr std::string_view kPlain[] = {"\\\\?\\", "\\\\.\\", "\\??\\"};
    // Each replacement shortens the text, so the loop must end.
    for (bool again = true; again;) {
        again = false;
        for (std::string_view p : kUnc) {
            if (startsWithNoCase(text, p)) {
                text = "\\\\" + text.substr(p.size());
                again = true;
            }
        }
        for (std::string_view p : kPlain) {
            if (startsWithNoCase(text, p)) {
                text = text.substr(p.size());
                again = true;
            }
        }
    }
    return text;
}

bool isLoopbackHost(std::string_view host, std::string_view computerName) {
    std::string h(host);
    for (char& c : h) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // "0--1.ipv6-literal.net" is how Windows spells ::1 in a UNC path, where colons cannot appear.
    if (h == "localhost" || h == "[::1]" || h == "::1" || h == "0--1.ipv6-literal.net" || h == "0:0:0:0:0:0:0:1" ||
        h.starts_with("127.")) {
        return true;
    }
    // The size test turns the prefix match into a whole-name match, and an empty computer name
    // matches nothing.
    return !computerName.empty() && startsWithNoCase(h, computerName) && h.size() == computerName.size();
}

// "\\localhost\c$\x" is "c:\x"; "\\localhost\admin$\x" is the Windows folder.
std::string mapLocalShare(const std::string& text, const LocalMachine& machine) {
    if (!text.starts_with("\\\\")) return text;
    std::size_t serverEnd = text.find('\\', 2);
    if (serverEnd == std::string::npos) return text;
    std::size_t shareEnd = text.find('\\', serverEnd + 1);
    std::string_view server = std::string_view(text).substr(2, serverEnd - 2);
    std::string_view share = std::string_view(text).substr(
        serverEnd + 1, shareEnd == std::string::npos ? std::string::npos : shareEnd - serverEnd - 1);
    std::string rest = shareEnd == std::string::npos ? "" : text.substr(shareEnd);
    if (!isLoopbackHost(server, machine.computerName)) return text;
    if (share.size() == 2 && isDriveLetter(share[0]) && share[1] == '$') {
        // rest still carries its leading backslash. A bare "\\localhost\c$" gets one added,
        // because "c:" alone would be drive-relative.
        return std::string(1, share[0]) + ":" + (rest.empty() ? "\\" : rest);
    }
    if (startsWithNoCase(share, "admin$") && share.size() == 6) {
        std::string root = machine.systemRoot.empty() ? "C:\\Windows" : machine.systemRoot;
        return root + rest;
    }
    return text;
}

// One name as Win32 reaches it: no stream suffix, no trailing dots or blanks.
std::string_view cleanName(std::string_view name) {
    if (name == "." || name == "..") return name;
    // The stream suffix is cut before trimming, so the dot and blank in front of the colon go too:
    // "setup.exe. :x" becomes "setup.exe".
    std::string_view cleaned = name.substr(0, name.find(':'));
    while (!cleaned.empty() && (cleaned.back() == '.' || cleaned.back() == ' ')) {
        cleaned.remove_suffix(1);
    }
    // "..." trims to nothing and is returned untouched; an empty name would be folded away and the
    // path would then name the parent.
    if (cleaned.empty() || cleaned == "." || cleaned == "..") return name;
    return cleaned;
}

}  // namespace

namespace {

// Order matters here. The prefix and share tests know only backslashes, so separators are unified
// first; prefixes go before shares, so "\\?\UNC\localhost\c$\x" becomes "\\localhost\c$\x" and
// then "c:\x".
std::string canonicalOnce(std::string_view path, const LocalMachine& machine) {
    std::string text(path);
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    text = mapLocalShare(stripPrefixes(std::move(text)), machine);

    std::string out;
    std::size_t pos = 0;
    // The drive is copied before names are cleaned, because cleanName would take its colon for a
    // stream suffix and turn "C:" into "C".
    if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':') {
        out = text.substr(0, 2);
        pos = 2;
    } else if (text.starts_with("\\\\")) {
        // The server and share names are kept as written.
        std::size_t serverEnd = text.find('\\', 2);
        std::size_t shareEnd = serverEnd == std::string::npos ? std::string::npos : text.find('\\', serverEnd + 1);
        pos = shareEnd == std::string::npos ? text.size() : shareEnd;
        out = text.substr(0, pos);
    }
    while (pos < text.size()) {
        std::size_t end = text.find('\\', pos);
        if (end == std::string::npos) end = text.size();
        out += cleanName(std::string_view(text).substr(pos, end - pos));
        if (end < text.size()) out += '\\';
        pos = end + 1;
    }
    return normalizeWindowsPath(out);
}

}  // namespace

// One pass can uncover a prefix or a name that a further pass strips (a
// prefix nested in a prefix); the guard compares the form that no longer
// changes, so no layering of spellings hides a protected place.
std::string canonicalWindowsPath(std::string_view path, const LocalMachine& machine) {
    std::string current = canonicalOnce(path, machine);
    for (int pass = 0; pass < 64; ++pass) {
        std::string next = canonicalOnce(current, machine);
        if (next == current) break;
        current = std::move(next);
    }
    return current;
}

// Expects normalised text, as "/" is not recognised. UNC paths need no test of their own, since
// they also start with a backslash.
bool isRootedWindowsPath(std::string_view normalized) {
    if (normalized.starts_with('\\')) return true;
    return normalized.size() >= 3 && isDriveLetter(normalized[0]) && normalized[1] == ':' && normalized[2] == '\\';
}

}  // namespace kelvane
