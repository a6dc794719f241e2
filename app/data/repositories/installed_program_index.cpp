#include "data/repositories/installed_program_index.h"

#include "core/utils/windows_path.h"
#include "platform/system/text_case.h"

namespace kelvane {
namespace {

std::string_view lastComponent(std::string_view path) {
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

InstalledProgramIndex::InstalledProgramIndex(std::vector<InstalledProgram> programs) : _programs(std::move(programs)) {
    for (const auto& program : _programs) {
        _matchKeys.push_back(program.matchKey());
        _publisherKeys.push_back(program.publisherKey());
        // The inventory lower-cases ASCII only; folding again makes "Ü" and
        // "ü" (or "Я" and "я") in a folder name meet, as Windows would.
        _locationKeys.push_back(program.installLocation && !program.installLocation->empty()
                                    ? platform::foldCase(*program.installLocation)
                                    : std::string());
    }
}

bool InstalledProgramIndex::_fuzzyMatch(std::string_view candidate, std::string_view key) {
    if (candidate.empty() || key.empty()) return false;
    if (candidate == key) return true;
    // Only a contained text of 4 or more characters counts, so short names
    // such as "app" do not match half the disk.
    if (candidate.size() >= 4 && key.find(candidate) != std::string_view::npos) return true;
    if (key.size() >= 4 && candidate.find(key) != std::string_view::npos) return true;
    return false;
}

bool InstalledProgramIndex::matchesPath(std::string_view path) const {
    std::string p = platform::foldCase(normalizeWindowsPath(path));
    // May be "" (a name in letters beyond ASCII): the location still decides.
    std::string base = InstalledProgram::normalize(lastComponent(path));
    for (std::size_t i = 0; i < _programs.size(); ++i) {
        const std::string& location = _locationKeys[i];
        if (!location.empty()) {
            std::string inside = location.back() == '\\' ? location : location + "\\";
            if (p == location || startsWith(p, inside) || startsWith(location, p + "\\")) {
                return true;
            }
        }
        if (_fuzzyMatch(base, _matchKeys[i])) return true;
        const auto& publisher = _publisherKeys[i];
        if (publisher && !publisher->empty() && _fuzzyMatch(base, *publisher)) return true;
    }
    return false;
}

bool InstalledProgramIndex::matchesPublisherKey(std::string_view name) const {
    std::string k = InstalledProgram::normalize(name);
    if (k.empty()) return false;
    for (std::size_t i = 0; i < _programs.size(); ++i) {
        const auto& publisher = _publisherKeys[i];
        if (publisher && !publisher->empty() && _fuzzyMatch(k, *publisher)) return true;
        if (_fuzzyMatch(k, _matchKeys[i])) return true;
    }
    return false;
}

}  // namespace kelvane
