/*
 * Finds .lnk files below the given roots whose local target does not exist, and reports them as
 * residue items. scan() works in three steps: _collect walks the roots, _resolveBatch reads each
 * link and tests its target, and only then do the results go to the callback. A shortcut whose
 * reading or check throws is logged and left out, without ending the scan. The resolver and the
 * existence test are passed in as functions, and the latter runs on other threads.
 */
#include "data/scanners/dead_shortcut_scanner.h"

#include <exception>
#include <filesystem>
#include <future>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "data/paths/windows_paths.h"
#include "data/policy/keep_list.h"
#include "data/policy/own_data.h"
#include "data/scanners/directory_walker.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "DeadShortcut";

// A shortcut whose target passed every test but the existence check.
struct Candidate {
    // Needed because filtering shifts positions: if shortcut 20 is dropped from the slice 20 to
    // 39, candidates[0] has index 21.
    std::size_t index = 0;  // into the collected shortcuts
    std::string target;
    platform::ShortcutInfo info;
};

std::string fileStem(const std::string& path) {
    std::filesystem::path fsPath = toFsPath(path);
    return fromFsPath(fsPath.stem());
}

}  // namespace

DeadShortcutScanner::DeadShortcutScanner(std::vector<std::string> roots, platform::FileSystem& fs, Resolve resolve,
                                         Exists exists)
    : _roots(std::move(roots)), _fs(fs), _resolve(std::move(resolve)), _exists(std::move(exists)) {}

std::vector<std::string> DeadShortcutScanner::defaultRoots() {
    std::vector<std::string> roots;
    for (const std::string& base : {WindowsPaths::appData(), WindowsPaths::programData()}) {
        // An empty base would leave a root that is not tied to a real folder.
        if (!base.empty())
            roots.push_back(WindowsPaths::join({base, "Microsoft", "Windows", "Start Menu", "Programs"}));
    }
    return roots;
}

bool DeadShortcutScanner::isAbsoluteLocal(std::string_view target) {
    // Must come first, since the tests below read positions 0 to 2. "C:foo" passes it but fails on
    // the third character: it is drive-relative, so its target depends on a current folder.
    if (target.size() < 3) return false;
    char drive = target[0];
    bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    return letter && target[1] == ':' && (target[2] == '\\' || target[2] == '/');
}

bool DeadShortcutScanner::_pathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(toFsPath(path), error);
}

void DeadShortcutScanner::scan(const InstalledProgramIndex&, const OnItem& onItem, std::stop_token stop) {
    std::vector<Found> shortcuts = _collect(stop);
    // On a stop _collect returns what it has so far; that partial list is dropped here.
    if (shortcuts.empty() || stop.stop_requested()) return;
    for (const auto& item : _resolveBatch(shortcuts, stop)) {
        // _resolveBatch can also return early with a partial list. Testing before each delivery,
        // the first included, keeps it from going out after a stop.
        if (stop.stop_requested()) return;
        onItem(item);
    }
}

std::vector<DeadShortcutScanner::Found> DeadShortcutScanner::_collect(std::stop_token stop) const {
    std::vector<Found> found;
    const OwnData own(_fs);
    const auto keep = KeepList::current();
    for (const auto& root : _roots) {
        if (stop.stop_requested()) break;
        if (!_fs.directoryExists(root)) continue;
        OwnData::Walk ownWalk(own, root);
        DirectoryWalker(_fs).walk(
            root,
            [&](const std::string& path, const platform::DirEntry& entry) {
                // Asked ahead of the other tests and for folders too: proceed still lets the
                // walker enter a skipped folder, so the entries below it have to be turned away
                // here as well.
                if (ownWalk.skips(path, entry)) return DirectoryWalker::Flow::proceed;
                if (entry.type == platform::EntryType::file && toLowerAscii(path).ends_with(".lnk") &&
                    !keep->leavesOut(path)) {
                    // A failed stat does not drop the shortcut, it only makes its size 0; the
                    // verdict depends on the target alone.
                    found.push_back({path, entry.statError ? 0 : entry.size, entry.identity});
                }
                return DirectoryWalker::Flow::proceed;
            },
            [&](const std::string&, const std::string& message) {
                // The first folder that cannot be listed ends the walk of this root only.
                // Shortcuts found before it stay in the list, and the next root is still walked.
                AppLogger::warn("list shortcut root " + root + " failed: " + message, kTag);
                return DirectoryWalker::Flow::stop;
            },
            stop);
    }
    return found;
}

std::vector<ResidueItem> DeadShortcutScanner::_resolveBatch(const std::vector<Found>& shortcuts,
                                                            std::stop_token stop) const {
    auto inspectFailed = [](const std::string& lnkPath, const std::string& what) {
        AppLogger::debug("inspect " + lnkPath + " failed: " + what + "\nDeadShortcutScanner::_inspectOne", kTag);
    };
    return platform::ShortcutResolver::runCoInitialized([&] {
        std::vector<ResidueItem> dead;
        for (std::size_t start = 0; start < shortcuts.size(); start += kBatchSize) {
            if (stop.stop_requested()) break;
            // With 45 shortcuts the slices are 0 to 19, 20 to 39 and 40 to 44.
            const std::size_t end = std::min(shortcuts.size(), start + kBatchSize);

            // The shell-link reads stay on this thread, inside its COM apartment.
            std::vector<Candidate> candidates;
            for (std::size_t i = start; i < end; ++i) {
                const std::string& lnkPath = shortcuts[i].path;
                // Caught per shortcut, so one broken link does not cost the rest of the slice.
                try {
                    auto info = _resolve(lnkPath);
                    if (!info) continue;
                    std::string target(trimAscii(info->targetPath));
                    // Only drive-letter paths get a verdict. Targets such as \\server\share\a.exe
                    // or %windir%\a.exe are passed over, not reported as missing.
                    if (target.empty() || target.starts_with("\\\\") || !isAbsoluteLocal(target)) continue;
                    candidates.push_back({i, std::move(target), std::move(*info)});
                } catch (const std::exception& e) {
                    inspectFailed(lnkPath, e.what());
                }
            }

            // Existence checks of a slice overlap: a target on a vanished or
            // slow drive then costs its wait once per slice, not per shortcut.
            std::vector<std::future<bool>> checks;
            for (const auto& candidate : candidates) {
                // launch::async forces a thread per check; the default policy may defer the call
                // until get(), which would run the checks one after another. kBatchSize thus also
                // limits the threads running at once. If each of 20 targets waits 3 seconds, the
                // slice takes about 3 seconds, not 60. The target is copied into the call.
                checks.push_back(std::async(std::launch::async, _exists, candidate.target));
            }
            for (std::size_t c = 0; c < candidates.size(); ++c) {
                const Candidate& candidate = candidates[c];
                const Found& shortcut = shortcuts[candidate.index];
                try {
                    // checks[c] belongs to candidates[c], and reading them in order keeps the
                    // discovery order however the threads finish. get() rethrows what the check
                    // threw, so the failure lands in the catch below and costs this one shortcut.
                    if (checks[c].get()) continue;
                    std::vector<Message> evidence = {{"residue.evidence.shortcut", {{"path", shortcut.path}}},
                                                     {"residue.evidence.target", {{"path", candidate.target}}}};
                    if (!candidate.info.workingDirectory.empty()) {
                        evidence.push_back(
                            {"residue.evidence.working-folder", {{"path", candidate.info.workingDirectory}}});
                    }
                    if (!candidate.info.arguments.empty())
                        evidence.push_back({"residue.evidence.arguments", {{"arguments", candidate.info.arguments}}});
                    dead.push_back(ResidueItem{shortcut.path, fileStem(shortcut.path), shortcut.path, shortcut.size,
                                               ResidueKind::deadShortcut, ResidueConfidence::high,
                                               Message{"residue.reason.target-missing", {{"target", candidate.target}}},
                                               std::move(evidence), shortcut.identity});
                } catch (const std::exception& e) {
                    inspectFailed(shortcut.path, e.what());
                }
            }
        }
        return dead;
    });
}

}  // namespace kelvane
