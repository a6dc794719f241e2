/*
 * Turns ids into history items, tries them one at a time and gives a result for each. The history
 * is read afresh when a restore starts, so an item is judged by what is recorded now. The entry's
 * method then picks the way back: importing the .reg backup, writing the startup value again, or
 * asking the Recycle Bin. Before anything is written, the destination must be one that method
 * accepts, and registry data must not be there already. The outcome of each item tried is appended
 * to the history, where the next restore reads it.
 */
#include "data/services/restore_service.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "core/utils/utf16_text.h"
#include "data/policy/registry_safety_guard.h"
#include "data/policy/safety_guard.h"
#include "data/scanners/startup_item_scanner.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file.h"
#include "platform/process/system_commands.h"
#include "platform/registry/reg_exe_runner.h"
#include "platform/registry/reg_key.h"
#include "platform/system/text_case.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "Restore";

// Whether every key the .reg file names lies at or below `ownSub` under
// `ownRoot`: an import writes what the file says, so a backup swapped
// or edited to name other keys would write where the removal never took
// from. A file that deletes anything is never a backup.
bool backupStaysWithin(const std::string& backup, platform::RegRoot ownRoot, std::string_view ownSub) {
    const platform::RegularFileRead read = platform::readRegularFile(backup, 256ull << 20);
    // A backup that can't be read counts as straying, so the import is refused rather than run on
    // unchecked content.
    if (read.status != platform::RegularFileStatus::read) return false;
    const std::string& bytes = read.content;
    std::string text;
    // FF FE is the byte order mark of little-endian UTF-16; it is skipped and the rest converted,
    // so the line scan below works on UTF-8. Without the mark the bytes are scanned as they are.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        text = utf16ToUtf8(utf16FromLeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2, bytes.size() - 2));
    } else {
        text = bytes;
    }
    // Key lines in a .reg file spell the root out in full, while history paths use the short form.
    const char* const ownRootName = ownRoot == platform::RegRoot::hklm ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
    std::size_t start = 0;
    bool anyKey = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; it is still checked, and `start` then passes the end
        // and stops the loop.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // An import takes a key line indented too.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        // Only key lines say where an import writes, so header, value and blank lines are passed
        // over. A line of nothing but blanks has been trimmed to empty by now.
        if (!line.starts_with('[')) continue;
        if (!line.ends_with(']') || line.starts_with("[-")) return false;
        const std::string_view key = line.substr(1, line.size() - 2);
        const std::size_t cut = key.find('\\');
        const std::string_view root = key.substr(0, cut);
        if (cut == std::string_view::npos || !platform::equalsIgnoreCase(root, ownRootName)) return false;
        const std::string_view sub = key.substr(cut + 1);
        // The match has to end at a whole key name. With `ownSub` "Software\Foo" (12 characters),
        // "Software\Foo\Bar" passes, but "Software\Foobar" is refused because index 12 holds 'b'
        // and not a backslash.
        if (sub.size() < ownSub.size() || !platform::equalsIgnoreCase(sub.substr(0, ownSub.size()), ownSub) ||
            (sub.size() > ownSub.size() && sub[ownSub.size()] != '\\'))
            return false;
        anyKey = true;
    }
    // A file without a single key line is no backup of this key either.
    return anyKey;
}

RestoreResult resultFor(const HistoryEntry& entry, RestoreOutcome outcome, std::string detail = {}) {
    return {entry.id(), entry.path, outcome, std::move(detail)};
}

}  // namespace

// A null `regExe` or an empty `bin` selects the system's own. The runner is kept by reference, so
// one passed in must outlive the service.
RestoreService::RestoreService(std::shared_ptr<RemovalHistory> history, platform::ProcessRunner* regExe, BinRestore bin)
    : _history(std::move(history)),
      _regExe(regExe ? *regExe : platform::regExeRunner()),
      _bin(bin ? std::move(bin) : BinRestore(platform::restoreFromRecycleBin)) {}

std::vector<RestoreResult> RestoreService::restore(const std::vector<std::string>& ids, std::stop_token stop) {
    // Each item as the history holds it now: what another restore (the
    // console beside the window) put back meanwhile is not tried again.
    const HistoryLog log = _history->read();
    // Both maps below hold pointers into this vector, so it must stay alive and unchanged until
    // the wanted items have been copied out.
    const std::vector<HistoryRunView> runs = historyRuns(log.entries, log.restores);
    std::map<std::string, const HistoryRunView*, std::less<>> runById;
    std::map<std::string, const HistoryItem*, std::less<>> itemById;
    for (const HistoryRunView& run : runs) {
        runById.emplace(run.id, &run);
        for (const HistoryItem& item : run.items) itemById.emplace(item.entry.id(), &item);
    }
    std::vector<HistoryItem> wanted;
    std::vector<RestoreResult> unknown;
    std::set<std::string> taken;
    // The first mention of an item fixes its place. Asking for a run and then for one of its items
    // gives that item one result, in the run's position.
    const auto want = [&](const HistoryItem& item) {
        if (taken.insert(item.entry.id()).second) wanted.push_back(item);
    };
    for (const std::string& id : ids) {
        if (auto run = runById.find(id); run != runById.end()) {
            for (const HistoryItem& item : run->second->items) want(item);
        } else if (auto item = itemById.find(id); item != itemById.end()) {
            want(*item->second);
        } else {
            unknown.push_back({id, {}, RestoreOutcome::unknownItem, {}});
        }
    }
    std::vector<RestoreResult> results = _restoreAll(wanted, std::move(stop));
    // Unknown ids come after all the others, wherever they stood in the request, and they reach
    // neither the history nor the progress callback.
    results.insert(results.end(), unknown.begin(), unknown.end());
    return results;
}

std::vector<RestoreResult> RestoreService::restore(const std::vector<HistoryItem>& items, std::stop_token stop) {
    std::vector<std::string> ids;
    // Only the ids are kept: the caller's copies may be stale, and the overload above looks each
    // item up again.
    for (const HistoryItem& item : items) ids.push_back(item.entry.id());
    return restore(ids, std::move(stop));
}

std::vector<RestoreResult> RestoreService::_restoreAll(const std::vector<HistoryItem>& items, std::stop_token stop) {
    std::vector<RestoreResult> results;
    for (const HistoryItem& item : items) {
        // Goes on instead of breaking off, so the items left still get a result each. They skip
        // the history record and the progress call below.
        if (stop.stop_requested()) {
            results.push_back(resultFor(item.entry, RestoreOutcome::notTried));
            continue;
        }
        RestoreResult result;
        // A throw becomes this item's failure, so it is recorded like any other and the next item
        // still gets its turn.
        try {
            result = _restoreOne(item);
        } catch (const std::exception& e) {
            AppLogger::error("restore " + item.entry.id() + " threw", e.what(), kTag);
            result = resultFor(item.entry, RestoreOutcome::failed, e.what());
        }
        // Only a failure without a message goes unlogged here; the history still records it.
        if (result.outcome != RestoreOutcome::failed || !result.detail.empty()) {
            AppLogger::info("restore " + result.item + ": " + std::string(restoreOutcomeId(result.outcome)), kTag);
        }
        // Refusals are recorded as well as real attempts. This has to come before the result is
        // moved into the list, which would leave its strings unspecified.
        _history->append(RestoreRecord{_history->now(), result.item, result.outcome, result.detail});
        results.push_back(std::move(result));
        if (_progress) _progress(results.size(), items.size());
    }
    return results;
}

RestoreResult RestoreService::_restoreOne(const HistoryItem& item) {
    const HistoryEntry& entry = item.entry;
    // The item's own refusal comes first, so a refused one touches neither registry nor bin.
    if (auto refused = item.refusal()) return resultFor(entry, *refused);
    switch (entry.method) {
        case HistoryMethod::registryExport: return _importKey(entry);
        case HistoryMethod::valueDelete: return _writeValue(entry);
        case HistoryMethod::recycleBin: {
            // The place is checked before the bin is asked, since the move itself would already
            // put the item there.
            if (auto refused = _refusesPlace(entry)) return *refused;
            platform::BinRestoreResult put = _bin(entry.path, entry.timeMs);
            switch (put.status) {
                case platform::BinRestoreStatus::restored: return resultFor(entry, RestoreOutcome::restored);
                case platform::BinRestoreStatus::notInBin: return resultFor(entry, RestoreOutcome::notInBin);
                case platform::BinRestoreStatus::pathTaken: return resultFor(entry, RestoreOutcome::pathTaken);
                case platform::BinRestoreStatus::failed: break;
            }
            return resultFor(entry, RestoreOutcome::failed, put.error);
        }
        // Leaves the switch for the final return, so nothing is attempted.
        case HistoryMethod::permanent: break;
    }
    return resultFor(entry, RestoreOutcome::permanent);
}

std::optional<RestoreResult> RestoreService::_refusesPlace(const HistoryEntry& entry) {
    // Only where a removal may take from may anything be put back: a line
    // edited to name a system folder puts nothing there.
    if (!_guard) _guard = SafetyGuard::current();
    if (!_guard->allows(entry.path)) return resultFor(entry, RestoreOutcome::protectedPath);
    // The nearest folder on its way that stands now must lead where the
    // path says: a link or junction put in since would carry the item
    // elsewhere (missing folders the restore makes again). A path this
    // system does not take as absolute (a Windows path on the stand-in)
    // names nothing the bin could put back.
    if (!toFsPath(entry.path).is_absolute()) return std::nullopt;
    platform::FileSystem& fs = platform::realFileSystem();
    // The item's own name is cut off first, so only folders above it are looked at. For
    // "C:\Apps\Foo\a.txt" that is "C:\Apps\Foo", then "C:\Apps" if the first is missing, and at
    // "C:" the walk ends with no objection.
    std::string folder = entry.path;
    for (;;) {
        const std::size_t cut = folder.find_last_of("/\\");
        if (cut == std::string::npos || cut == 0) return std::nullopt;
        folder.resize(cut);
        if (folder.back() == ':') return std::nullopt;  // a drive's root
        const platform::ResolvedPath now = fs.resolve(folder);
        // A folder that can't be resolved refuses the restore: it must not be mistaken for a
        // missing one, which only sends the walk one level up.
        if (now.error) return resultFor(entry, RestoreOutcome::failed, *now.error);
        if (!now.path) continue;
        // Both sides are normalized alike, so a difference in spelling that this evens out is not
        // taken for a redirect. The first folder that stands settles the answer, either way.
        if (SafetyGuard::normalize(*now.path) == SafetyGuard::normalize(folder)) return std::nullopt;
        return resultFor(entry, RestoreOutcome::pathRedirected, *now.path);
    }
}

RestoreResult RestoreService::_importKey(const HistoryEntry& entry) {
    const auto root = platform::displayPathRoot(entry.path);
    // The root and its backslash take five characters, so a longer path is needed to name a key.
    // This also keeps each `substr(5)` below in range and not empty.
    if (!root || entry.path.size() <= 5) return resultFor(entry, RestoreOutcome::failed, "not a registry path");
    if (!RegistrySafetyGuard::isSafeToDelete(entry.path)) return resultFor(entry, RestoreOutcome::protectedPath);
    // Importing over a key that exists would merge old values into whatever
    // it holds now.
    if (platform::RegKey::open(*root, entry.path.substr(5), platform::RegView::v64))
        return resultFor(entry, RestoreOutcome::keyExists);
    // Checked apart from the content, so that a backup that is gone is reported as missing; the
    // next check would call it `backupElsewhere`.
    if (!entry.backup || !platform::realFileSystem().inspect(*entry.backup).exists)
        return resultFor(entry, RestoreOutcome::backupMissing);
    if (!backupStaysWithin(*entry.backup, *root, std::string_view(entry.path).substr(5)))
        return resultFor(entry, RestoreOutcome::backupElsewhere);
    platform::ProcessResult ran = _regExe.run(platform::regExeProgram(), {"import", *entry.backup});
    if (ran.startError) return resultFor(entry, RestoreOutcome::failed, *ran.startError);
    // Exit code 0 alone is not enough: the key must also open in the 64-bit view afterwards.
    // Otherwise the tool's output becomes the detail of the failure.
    if (ran.exitCode != 0 || !platform::RegKey::open(*root, entry.path.substr(5), platform::RegView::v64))
        return resultFor(entry, RestoreOutcome::failed, ran.output);
    return resultFor(entry, RestoreOutcome::restored);
}

RestoreResult RestoreService::_writeValue(const HistoryEntry& entry) {
    // For a startup value the history entry itself is the backup, so without the stored value
    // there is nothing to write.
    if (!entry.value) return resultFor(entry, RestoreOutcome::backupMissing);
    const RemovedValue& value = *entry.value;
    const auto root = platform::displayPathRoot(entry.path);
    // The path is split by the length of the recorded name, because a value name may itself
    // contain backslashes. In "HKCU\Run\App" with the name "App", 12 - 3 puts `keyEnd` at 9, and
    // the key is the 3 characters from index 5, "Run".
    const std::size_t keyEnd = entry.path.size() - value.name.size();
    // With `keyEnd` above 6 the key name has at least one character and the length `keyEnd - 6`
    // can't wrap around. The comparison confirms that the path really ends in the recorded name.
    if (!root || keyEnd <= 6 || entry.path.compare(keyEnd, std::string::npos, value.name) != 0)
        return resultFor(entry, RestoreOutcome::failed, "not a registry value path");
    const std::string subKey = entry.path.substr(5, keyEnd - 6);
    // Only a startup removal deletes values, and only from these keys.
    if (!platform::equalsIgnoreCase(subKey, StartupItemScanner::kRunKey) &&
        !platform::equalsIgnoreCase(subKey, StartupItemScanner::kRunOnceKey))
        return resultFor(entry, RestoreOutcome::protectedPath);
    // The view recorded at removal matters: the same key path can lead to different keys in the
    // 32-bit and 64-bit views.
    auto key = platform::RegKey::open(*root, subKey, value.view32 ? platform::RegView::v32 : platform::RegView::v64,
                                      /*writable=*/true);
    if (!key) return resultFor(entry, RestoreOutcome::failed, "cannot open " + entry.path.substr(0, keyEnd - 1));
    // A value of that name may have been set again since the removal, and writing over it would
    // lose the newer one.
    if (key->readValue(value.name)) return resultFor(entry, RestoreOutcome::valueExists);
    if (!key->writeValue(value.name, {value.type, value.data})) return resultFor(entry, RestoreOutcome::failed);
    return resultFor(entry, RestoreOutcome::restored);
}

}  // namespace kelvane
