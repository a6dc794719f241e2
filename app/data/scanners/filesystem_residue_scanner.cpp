/*
 * Looks at each folder directly under the given roots and reports those that no installed program
 * claims as possible leftovers. A scan goes root by root: entries are filtered by name and path,
 * each folder that remains is walked to sum up its contents, and the summary becomes a graded item
 * for the callback. Grading works from the summary and a given time alone, without touching the
 * file system. Places that refuse listing are tallied in a member, and a requested stop ends the
 * work without delivering a half-measured folder.
 */
#include "data/scanners/filesystem_residue_scanner.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/utils/ascii_text.h"
#include "core/utils/grouped_number.h"
#include "core/utils/local_time.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/system/environment.h"
#include "data/repositories/installed_program_index.h"
#include "platform/files/verbatim_path.h"
#include "data/paths/windows_paths.h"
#include "data/policy/keep_list.h"
#include "data/policy/own_data.h"
#include "data/scanners/directory_walker.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "ResidueScanner";
// Both size bounds are exclusive: a folder of exactly 262,144 bytes is no longer tiny, and one of
// exactly 52,428,800 is graded as large.
constexpr std::int64_t kTinyBytes = 262'144;      // 256 KiB
constexpr std::int64_t kSmallBytes = 52'428'800;  // 50 MiB
constexpr std::int64_t kStaleDays = 90;
constexpr std::int64_t kMsPerDay = 86'400'000;

// Shared vendor, runtime and shell folders that belong to no single program.
constexpr std::array<std::string_view, 34> kExcluded = {
    "common files",
    "internet explorer",
    "windows defender",
    "windows nt",
    "windowsapps",
    "modifiablewindowsapps",
    "microsoft",
    "microsoftedge",
    "microsoft edge",
    "microsoft edgeupdate",
    "microsoft edgewebview",
    "microsoft office",
    "microsoft visual studio",
    "microsoft sdks",
    "microsoft sql server",
    "microsoft.net",
    "reference assemblies",
    "package cache",
    "packages",
    "msbuild",
    "intel",
    "nvidia corporation",
    "nvidia",
    "amd",
    "realtek",
    "windowspowershell",
    "dotnet",
    "usoshared",
    "usoprivate",
    "application data",
    "desktop",
    "documents",
    "start menu",
    "templates",
};

// An unset Program Files variable falls back to the usual folder; one set
// to "" is dropped like the others.
std::string envOrFallback(std::string_view name, std::string_view fallback) {
    auto value = platform::getEnv(name);
    return value ? *value : std::string(fallback);
}

}  // namespace

FilesystemResidueScanner::FilesystemResidueScanner(std::vector<std::string> roots, platform::FileSystem& fs)
    : _roots(std::move(roots)), _fs(fs) {}

std::vector<std::string> FilesystemResidueScanner::defaultRoots() {
    std::vector<std::string> roots = {
        envOrFallback("ProgramFiles", "C:\\Program Files"),
        envOrFallback("ProgramFiles(x86)", "C:\\Program Files (x86)"),
        WindowsPaths::appData(),
        WindowsPaths::localAppData(),
        WindowsPaths::programData(),
    };
    std::erase_if(roots, [](const std::string& root) { return root.empty(); });
    return roots;
}

// The tally restarts here and _scanRoot adds to it, so unreadableFolders describes the latest
// scan. The own-data lookup is built once and shared by the roots.
void FilesystemResidueScanner::scan(const InstalledProgramIndex& index, const OnItem& onItem, std::stop_token stop) {
    const OwnData own(_fs);
    _unreadable = 0;
    for (const auto& root : _roots) {
        if (stop.stop_requested()) return;
        _scanRoot(root, index, own, onItem, stop);
    }
}

void FilesystemResidueScanner::_scanRoot(const std::string& root, const InstalledProgramIndex& index,
                                         const OwnData& own, const OnItem& onItem, std::stop_token stop) const {
    if (!_fs.directoryExists(root)) return;
    platform::DirListing listing = _fs.list(root);
    // A root that does not exist was passed over above. One that exists but refuses listing is
    // counted, so that finding nothing there is not taken for a complete search.
    if (listing.error) {
        AppLogger::warn("list failed at " + root + ": " + *listing.error, kTag);
        ++_unreadable;
        return;
    }
    for (const auto& entry : listing.entries) {
        if (stop.stop_requested()) return;
        if (entry.type != platform::EntryType::directory) continue;
        const std::string& name = entry.name;
        if (isExcluded(name) || name.starts_with('.') || name.starts_with('$') || !platform::isJoinableName(name)) {
            continue;
        }
        std::string path = joinPath(root, name);
        if (index.matchesPath(path) || own.holds(path) || KeepList::current()->leavesOut(path)) continue;
        DirSummary summary = _summarize(path, stop);
        // A stop during the walk leaves a partial summary. Grading it could make a full folder
        // look empty or tiny and earn high confidence, so it is dropped.
        if (stop.stop_requested()) return;
        if (summary.unreadable) ++_unreadable;
        ResidueItem item = buildResidue(path, name, summary, currentTimeMs());
        item.identity = entry.identity;
        onItem(item);
    }
}

FilesystemResidueScanner::DirSummary FilesystemResidueScanner::_summarize(const std::string& dir,
                                                                          std::stop_token stop) const {
    DirSummary summary;
    std::int64_t entries = 0;
    DirectoryWalker(_fs).walk(
        dir,
        [&](const std::string& path, const platform::DirEntry& entry) {
            // Files and subfolders share the limit. The entry past it sets the flag without being
            // counted: a folder of exactly 5000 entries is not truncated, and with 5001 the totals
            // cover the first 5000.
            if (++entries > kEntryLimit) {
                summary.truncated = true;
                return DirectoryWalker::Flow::stop;
            }
            if (entry.type == platform::EntryType::directory) {
                ++summary.dirCount;
            } else if (entry.type == platform::EntryType::file) {
                ++summary.fileCount;
                // A file whose metadata failed still counts as a file and by its extension, but
                // adds neither size nor date. The first readable file sets the newest date by
                // itself.
                if (!entry.statError) {
                    summary.totalBytes += entry.size;
                    summary.newestMs = std::max(summary.newestMs.value_or(entry.modifiedMs()), entry.modifiedMs());
                }
                std::string lower = toLowerAscii(path);
                auto endsWith = [&](std::string_view ext) { return lower.ends_with(ext); };
                summary.hasExe = summary.hasExe || endsWith(".exe");
                summary.hasDll = summary.hasDll || endsWith(".dll");
                summary.hasData = summary.hasData || endsWith(".dat") || endsWith(".ini") || endsWith(".json") ||
                                  endsWith(".xml") || endsWith(".log");
            }
            return DirectoryWalker::Flow::proceed;
        },
        [&](const std::string& failedDir, const std::string& message) {
            AppLogger::debug("sub-list failed in " + failedDir + ": " + message, kTag);
            // One refusal already fixes the grade at low, whatever else the folder holds, so the
            // rest is not walked and the totals cover only what was met before.
            summary.unreadable = true;
            return DirectoryWalker::Flow::stop;
        },
        stop);
    return summary;
}

bool FilesystemResidueScanner::isExcluded(std::string_view name) {
    // The whole name must match, so Intel is excluded and Intel Tools is not. Names in the table
    // have to be lower case, or they would never match.
    std::string lower = toLowerAscii(name);
    return std::find(kExcluded.begin(), kExcluded.end(), lower) != kExcluded.end();
}

ResidueItem FilesystemResidueScanner::buildResidue(const std::string& path, const std::string& name,
                                                   const DirSummary& s, std::int64_t nowMs) {
    // Evidence collects every fact that applies, while the grade further down takes the first
    // branch that fits, so the order of those branches matters.
    std::vector<Message> evidence = {{"residue.evidence.no-program-folder"}};
    if (s.fileCount > 0 || s.dirCount > 0) {
        evidence.push_back({"residue.evidence.contents",
                            {{"files", groupedNumber(s.fileCount)},
                             {"folders", groupedNumber(s.dirCount)},
                             {"size", humanSize(s.totalBytes)}}});
        if (s.hasExe) evidence.push_back({"residue.evidence.has-exe"});
        if (s.hasDll) evidence.push_back({"residue.evidence.has-dll"});
        if (s.hasData) evidence.push_back({"residue.evidence.has-data"});
        if (s.newestMs) evidence.push_back({"residue.evidence.newest", {{"date", formatLocalDate(*s.newestMs)}}});
        if (s.truncated) evidence.push_back({"residue.evidence.truncated"});
    } else if (!s.unreadable) {
        evidence.push_back({"residue.evidence.empty"});
    }
    if (s.unreadable) evidence.push_back({"residue.evidence.unreadable"});

    // Truncated toward zero, so a modification time in the future gives a
    // negative or zero age and never counts as stale.
    std::optional<std::int64_t> ageDays;
    if (s.newestMs) ageDays = (nowMs - *s.newestMs) / kMsPerDay;

    ResidueConfidence confidence = ResidueConfidence::low;
    Message reason;
    if (s.unreadable) {
        // What could not be listed may hold anything: a folder that refuses
        // listing must never pass for empty or small and be pre-selected.
        reason = {"residue.reason.unreadable"};
    } else if (s.fileCount == 0 && s.dirCount == 0) {
        confidence = ResidueConfidence::high;
        reason = {"residue.reason.empty"};
    } else if (s.totalBytes < kTinyBytes && !s.hasExe && !s.hasDll) {
        // Subfolders without a single file land here too, as their total is 0 bytes.
        confidence = ResidueConfidence::high;
        reason = {"residue.reason.tiny"};
    } else if (s.totalBytes < kSmallBytes && !s.hasExe && ageDays && *ageDays > kStaleDays) {
        // A DLL is allowed here, an EXE is not. A 10 MiB folder whose newest file is 120 days old
        // is medium; at 90 days and 23 hours the age truncates to 90, which is not above the
        // bound, and the folder ends as weak. Without a readable file date there is no age and
        // this branch cannot apply.
        confidence = ResidueConfidence::medium;
        reason = {"residue.reason.small-stale", {{"n", groupedNumber(*ageDays)}}};
    } else if (s.hasExe || s.totalBytes >= kSmallBytes) {
        reason = {"residue.reason.large-or-exe"};
    } else {
        reason = {"residue.reason.weak"};
    }

    return ResidueItem{path, name, path, s.totalBytes, ResidueKind::fileDir, confidence, reason, std::move(evidence)};
}

std::string FilesystemResidueScanner::humanSize(std::int64_t bytes) {
    if (bytes <= 0) return "0 B";
    static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB"};
    double value = static_cast<double>(bytes);
    int divisions = 0;
    // Stopping after three divisions keeps the index inside kUnits, so larger sizes stay in GB: 2
    // TiB gives 2048.0 GB. Rounding comes after the unit is chosen, so 1,048,575 bytes print as
    // 1024.0 KB.
    while (value >= 1024 && divisions < 3) {
        value /= 1024;
        ++divisions;
    }
    char text[64];
    std::snprintf(text, sizeof text, divisions == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[divisions]);
    return text;
}

}  // namespace kelvane
