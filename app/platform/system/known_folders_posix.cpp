/*
 * Finds the user's folders by reading user-dirs.dirs from the XDG configuration directory and
 * matching the key of each line against a fixed table. The value of a matching line goes through
 * parseUserDir, which strips the quotes and puts in the home directory; a value it rejects leaves
 * that folder out. Without the file or a configuration directory the result is an empty list, not
 * an error.
 */
#include "platform/system/known_folders.h"

#include <fstream>

#include "core/utils/path_text.h"
#include "platform/system/environment.h"

namespace kelvane::platform {
namespace {

// user-dirs.dirs holds shell assignments such as
//   XDG_DOCUMENTS_DIR="$HOME/Dokumente"
// with only "$HOME/" or an absolute path inside the quotes.
std::optional<std::string> parseUserDir(std::string_view value, const std::string& home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string out;
    if (value.starts_with("$HOME")) {
        if (home.empty()) return std::nullopt;
        out = home + std::string(value.substr(5));
    } else if (value.starts_with('/')) {
        out = std::string(value);
    } else {
        return std::nullopt;
    }
    // "$HOME/" alone means "disabled" by the XDG rules, not the home folder.
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    // With a home of /home/u, "$HOME/" becomes "/home/u/", loses its slash above and is dropped
    // here.
    if (out == home || out == "/") return std::nullopt;
    return out;
}

}  // namespace

std::vector<KnownFolder> userKnownFolders() {
    const std::string home = getEnv("HOME").value_or("");
    std::string config = getEnv("XDG_CONFIG_HOME").value_or("");
    // Unset and empty are treated alike: both fall back to .config under the home directory.
    if (config.empty()) {
        if (home.empty()) return {};
        config = joinPath(home, ".config");
    }
    std::ifstream in(toFsPath(joinPath(config, "user-dirs.dirs")));
    if (!in) return {};
    struct Entry {
        std::string_view key;
        const char* name;
    };
    constexpr Entry kEntries[] = {
        {"XDG_DOCUMENTS_DIR", "Documents"}, {"XDG_DESKTOP_DIR", "Desktop"}, {"XDG_PICTURES_DIR", "Pictures"},
        {"XDG_VIDEOS_DIR", "Videos"},       {"XDG_MUSIC_DIR", "Music"},
    };
    std::vector<KnownFolder> out;
    std::string line;
    for (int lines = 0; lines < 1000 && std::getline(in, line); ++lines) {
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Key and value are views into `line`, good only until the next getline. The key must
        // match in full, so a commented-out assignment finds no entry.
        std::string_view key = std::string_view(line).substr(0, eq);
        std::string_view value = std::string_view(line).substr(eq + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.remove_suffix(1);
        for (const auto& e : kEntries) {
            if (key != e.key) continue;
            if (auto path = parseUserDir(value, home)) out.push_back({e.name, std::move(*path)});
        }
    }
    return out;
}

std::optional<std::string> longPathName(std::string_view) { return std::nullopt; }

}  // namespace kelvane::platform
