/*
 * Finds files of at least a given size under one root and hands them to a callback, by one of two
 * routes. Unless the engine is set to walk, the NTFS file table is tried first; if it cannot be
 * read, the scan either returns that error or falls back to walking the folders, depending on the
 * engine. Both routes apply the own-data check and share one set of normalised extensions. Each
 * scan first resets the recorded gaps, engine and engine error, so they describe that scan alone.
 */
#include "data/scanners/large_file_scanner.h"

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "data/policy/keep_list.h"
#include "data/policy/own_data.h"
#include "data/scanners/directory_walker.h"
#include "data/scanners/mft_scanner.h"
#include "data/scanners/seen_files.h"

namespace kelvane {
namespace {

const std::string kTag = "LargeFileScanner";

std::string toLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Brings MP4, mp4 and .Mp4 to the single entry .mp4, the form the walk compares with. An empty set
// stays empty, which the walk takes as no filter.
std::set<std::string> normalised(const std::set<std::string>& extensions) {
    std::set<std::string> result;
    for (const auto& e : extensions) {
        std::string lower = toLowerAscii(e);
        result.insert(lower.starts_with('.') ? lower : "." + lower);
    }
    return result;
}

}  // namespace

LargeFileScanner::LargeFileScanner(std::int64_t minBytes, std::set<std::string> extensions, std::int64_t maxEntries,
                                   platform::FileSystem& fs, ScanEngine engine)
    : minBytes(minBytes), extensions(std::move(extensions)), maxEntries(maxEntries), _fs(fs), _engine(engine) {}

// True means the scan is finished, by success or by a stop. False leaves the cause in _engineError
// and lets scan choose between failing and walking.
bool LargeFileScanner::_readTable(const std::string& root, const std::set<std::string>& wanted, const OnItem& onItem,
                                  std::stop_token stop) {
    platform::NtfsVolume volume = openTableFor(root, _engine);
    if (!volume.opened()) {
        _engineError = volume.error;
        return false;
    }
    MftScanner table(std::move(volume), true);
    std::optional<std::string> error = table.read([&] { return stop.stop_requested(); });
    // Tested before the error, so a cancelled read neither reports a failure nor starts a walk.
    if (stop.stop_requested()) return true;
    if (!error) {
        const OwnData own(_fs);
        OwnData::Walk ownWalk(own, root);
        error = table.largeFiles(
            root, minBytes, wanted,
            [&](const std::string& path, const std::string& name, bool directory) {
                platform::DirEntry entry;
                entry.name = name;
                entry.type = directory ? platform::EntryType::directory : platform::EntryType::file;
                return !ownWalk.skips(path, entry);
            },
            onItem);
    }
    if (error) {
        _engineError = *error;
        return false;
    }
    _ran = ScanEngine::mft;
    return true;
}

std::string LargeFileScanner::extensionOf(std::string_view name) {
    // Without this test the name of two dots would give a one-dot extension. Otherwise
    // archive.tar.gz gives .gz and .profile gives nothing; letter case is kept, so the caller
    // lowers it.
    if (name == "..") return {};
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return std::string(name.substr(dot));
}

std::optional<std::string> LargeFileScanner::scan(const std::string& root, const OnItem& onItem, std::stop_token stop) {
    _gaps = {};
    _ran = ScanEngine::walk;
    _engineError.clear();
    const std::set<std::string> wanted = normalised(extensions);
    if (_engine != ScanEngine::walk) {
        if (_readTable(root, wanted, onItem, stop)) return std::nullopt;
        // Only when the table was demanded is its failure the result; otherwise it is logged and
        // cleared, and the walk takes over.
        if (_engine == ScanEngine::mft) return _engineError;
        AppLogger::info("walking " + root + ": the file table could not be read: " + _engineError, kTag);
        _engineError.clear();
    }
    platform::DirectoryProbe probe = _fs.probeDirectory(root);
    if (probe.error) return probe.error;
    if (!probe.exists) return std::nullopt;

    std::int64_t files = 0;
    bool metAny = false;
    SeenFiles seen;
    const OwnData own(_fs);
    const auto keep = KeepList::current();
    OwnData::Walk ownWalk(own, root);
    DirectoryWalker(_fs).walk(
        root,
        [&](const std::string& path, const platform::DirEntry& entry) {
            metAny = true;
            if (ownWalk.skips(path, entry)) return DirectoryWalker::Flow::proceed;
            if (entry.type != platform::EntryType::file) return DirectoryWalker::Flow::proceed;
            // Every file outside the own data counts, whatever its size or extension. With a limit
            // of 3, the fourth file ends the walk before it is examined.
            if (++files > maxEntries) {
                _gaps.limit = maxEntries;
                AppLogger::warn("truncated " + root + " at " + std::to_string(maxEntries) + " entries", kTag);
                return DirectoryWalker::Flow::stop;
            }
            // Only a file's first name met is offered: its other names are
            // the same bytes, and removing one frees nothing.
            if (!entry.statError && !seen.firstMeeting(entry.links, entry.identity)) {
                return DirectoryWalker::Flow::proceed;
            }
            if (!wanted.empty() && !wanted.count(toLowerAscii(extensionOf(entry.name)))) {
                return DirectoryWalker::Flow::proceed;
            }
            if (entry.statError || entry.size < minBytes) return DirectoryWalker::Flow::proceed;
            // The consumer may cancel from another thread while the walk runs.
            if (stop.stop_requested()) return DirectoryWalker::Flow::stop;
            if (keep->leavesOut(path)) return DirectoryWalker::Flow::proceed;
            onItem(LargeFileItem{
                path, entry.size,
                std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(entry.modifiedMs())),
                entry.identity});
            return DirectoryWalker::Flow::proceed;
        },
        [&](const std::string& dir, const std::string& message) {
            // A failure before any entry was met means the root itself gave nothing. Once entries
            // have been met, a failure counts below as one unreadable folder and the walk goes on.
            if (dir == root && !metAny) {
                AppLogger::warn("list failed at " + root + ": " + message, kTag);
                _gaps.unreadableRoot = ScanGaps::Failure{root, message};
                return DirectoryWalker::Flow::stop;
            }
            // The failing folder is named too: "in root" alone does not say
            // which part of a large tree was left out.
            AppLogger::debug("list error in " + root + ": " + dir + ": " + message, kTag);
            ++_gaps.unreadableFolders;
            return DirectoryWalker::Flow::proceed;
        },
        stop);
    // A refused root or a reached limit is not returned as an error; both are left in _gaps.
    return std::nullopt;
}

}  // namespace kelvane
