/*
 * Gathers the programs registered for uninstallation and hands them to an InstalledProgramIndex
 * without duplicates. build() lets _readFrom append the three registry reads to one vector, then
 * filters it in that order, so the first copy of a program wins. A key or entry that cannot be
 * opened adds nothing and is not reported, so an empty index can also mean that nothing could be
 * read.
 */
#include "data/repositories/installed_programs_repository.h"

#include <set>

#include "core/utils/logger.h"
#include "core/utils/ascii_text.h"
#include "core/utils/utf16_text.h"
#include "core/utils/windows_path.h"
#include "platform/registry/reg_key.h"

namespace kelvane {
namespace {
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;

const char* const kUninstallPath = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::optional<std::string> trimmedOrNull(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    std::string text(trimAscii(*value));
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

InstalledProgramIndex InstalledProgramsRepository::build() const {
    std::vector<InstalledProgram> all;
    _readFrom(RegRoot::hklm, RegView::v64, all);
    _readFrom(RegRoot::hklm, RegView::v32, all);
    _readFrom(RegRoot::hkcu, RegView::v64, all);

    std::vector<InstalledProgram> kept;
    std::set<std::string> seen;
    for (auto& program : all) {
        // An entry seen in both machine views as "Foo" in "c:\foo" gives the key "foo|c:\foo"
        // twice and is kept once. The same name with another location, or with none, stays a
        // program of its own.
        std::string key = toLowerAscii(program.name) + "|" + program.installLocation.value_or("");
        if (seen.insert(key).second) kept.push_back(std::move(program));
    }
    AppLogger::info("enumerated " + std::to_string(kept.size()) + " installed programs", "InstalledPrograms");
    return InstalledProgramIndex(std::move(kept));
}

void InstalledProgramsRepository::_readFrom(RegRoot root, RegView view, std::vector<InstalledProgram>& out) {
    auto uninstall = RegKey::open(root, kUninstallPath, view);
    if (!uninstall) return;
    for (const auto& name : uninstall->enumSubKeyNames()) {
        auto entry = uninstall->openSubKey(name);
        if (!entry) continue;
        // A missing value counts as 0 and keeps the entry.
        if (entry->readDword("SystemComponent").value_or(0) != 0) continue;
        // A non-empty ParentKeyName marks an update or component of another entry.
        if (auto parent = entry->readString("ParentKeyName"); parent && !parent->empty()) continue;
        auto displayName = entry->readString("DisplayName");
        if (!displayName || displayName->empty()) continue;
        // Absent and 0 both end up as null below, so readers have one case for an unknown size.
        auto size = entry->readDword("EstimatedSize");
        out.push_back(InstalledProgram{
            .name = *displayName,
            .publisher = entry->readString("Publisher"),
            .installLocation = normalizeLocation(entry->readString("InstallLocation")),
            .keyPath = entry->path(),
            .uninstallString = trimmedOrNull(entry->readString("UninstallString")),
            .displayVersion = trimmedOrNull(entry->readString("DisplayVersion")),
            .installDate = trimmedOrNull(entry->readString("InstallDate")),
            .estimatedSizeKb = size && *size != 0 ? size : std::nullopt,
        });
    }
}

std::optional<std::string> InstalledProgramsRepository::normalizeLocation(const std::optional<std::string>& raw) {
    if (!raw) return std::nullopt;
    std::string text(trimAscii(*raw));
    if (text.empty()) return std::nullopt;
    // The length test keeps a lone quote from counting as its own pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
        if (text.empty()) return std::nullopt;
    }
    // "C:\Foo\" in quotes ends as c:\foo. matchesPath adds a single separator itself before
    // comparing prefixes, so c:\foobar does not pass as lying inside.
    text = toLowerAscii(normalizeWindowsPath(text));
    while (!text.empty() && text.back() == '\\') text.pop_back();
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace kelvane
