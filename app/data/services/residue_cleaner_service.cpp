/*
 * Walks the items in order and sends each down one of two paths: a registry key is exported and
 * then deleted from its parent, anything else is handed to a RemovalService that uses the Recycle
 * Bin. Both paths feed one report and one history run, because the key branch records through that
 * service's history. A single backup session serves all keys of a call. A key that stays yields an
 * outcome that becomes a failure entry, and the loop moves on.
 */
#include "data/services/residue_cleaner_service.h"

#include <algorithm>
#include <exception>

#include "core/utils/logger.h"
#include "data/policy/own_data.h"
#include "data/policy/registry_safety_guard.h"
#include "data/services/registry_backup_service.h"
#include "platform/registry/reg_key.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "ResidueCleaner";

}  // namespace

ResidueCleanReport ResidueCleanerService::clean(const std::vector<ResidueItem>& items, platform::ProcessRunner& regExe,
                                                const RemovalControl& control) {
    if (items.empty()) return ResidueCleanReport::empty();

    std::optional<RegistryBackupService> session;
    // Own keys don't count here: `_deleteRegistry` turns them away before it looks at the session,
    // so a list of files and own keys opens none.
    const bool anyKey = std::any_of(items.begin(), items.end(), [](const ResidueItem& item) {
        return item.kind == ResidueKind::registryKey && !OwnData::holdsKey(item.path);
    });
    if (anyKey) {
        std::string error;
        session = RegistryBackupService::openSession(&error, regExe);
        // Without a session the clean still runs: files go as usual, and a key that passes both
        // guards comes back as `noBackup`.
        if (!session) AppLogger::error("open backup session failed", error, kTag);
    }
    ResidueCleanReport report;
    // Assigning through this base reference replaces the shared counts and failures and leaves
    // what the derived report adds.
    CleanReport& common = report;
    // Made after the session folder exists, so the service knows where the
    // backups really lie and never takes them.
    const RemovalService files(RemovalModule::residue, RemovalMethod::recycleBin);
    RemovalProgress done{0, items.size(), 0, 0};
    for (const auto& item : items) done.bytesTotal += item.size;
    const auto handled = [&done, &control](const ResidueItem& item) {
        ++done.done;
        done.bytesDone += item.size;
        if (control.progress) control.progress(done);
    };
    for (const auto& item : items) {
        if (control.stop.stop_requested()) {
            report.partial = true;
            // `done` has counted each item handled so far, failed ones too: stopped after 2 of 5,
            // this adds 3.
            report.itemsUntried += std::int64_t(items.size() - done.done);
            break;
        }
        if (item.kind != ResidueKind::registryKey) {
            common = common.combinedWith(files.remove({{{item.path, item.identity}, item.size, {}}}));
            handled(item);
            continue;
        }
        std::optional<CleanFailure> failure;
        std::optional<std::string> backup;
        try {
            // `backup` is filled in before the delete is tried, so the history entry names the
            // .reg file even when the delete then fails or throws.
            if (auto kept = _deleteRegistry(item, session, backup)) failure = CleanFailure{item.path, *kept, {}};
        } catch (const std::exception& e) {
            AppLogger::error("clean residue " + item.path + " threw", e.what(), kTag, "ResidueCleanerService::clean");
            failure = CleanFailure{item.path, RemovalOutcome::unexpected, e.what()};
        }
        HistoryEntry entry;
        entry.kind = HistoryKind::registryKey;
        entry.path = item.path;
        entry.size = item.size;
        entry.method = HistoryMethod::registryExport;
        entry.outcome = failure ? failure->outcome : RemovalOutcome::removed;
        entry.detail = failure ? failure->detail : std::string();
        entry.backup = backup;
        files.history().record(std::move(entry));
        if (failure) {
            report.failures.push_back(*failure);
        } else {
            report.bytesFreed += item.size;
            ++report.itemsDeleted;
        }
        handled(item);
    }
    if (session) report.backupDir = session->sessionDir();
    return report;
}

std::optional<RemovalOutcome> ResidueCleanerService::_deleteRegistry(const ResidueItem& item,
                                                                     std::optional<RegistryBackupService>& session,
                                                                     std::optional<std::string>& backup) {
    // Both guards run before the export, so a refused key leaves no .reg file behind.
    if (!RegistrySafetyGuard::isSafeToDelete(item.path)) return RemovalOutcome::protectedKey;
    if (OwnData::holdsKey(item.path)) {
        AppLogger::warn("kept Kelvane's own key: " + item.path, kTag);
        return RemovalOutcome::ownData;
    }
    if (!session) return RemovalOutcome::noBackup;
    // The key stays untouched unless its backup is confirmed on disk.
    backup = session->exportKey(item.path);
    if (!backup) return RemovalOutcome::backupFailed;
    if (!regDeleteTree(item.path)) return RemovalOutcome::keyDeleteFailed;
    return std::nullopt;
}

bool ResidueCleanerService::regDeleteTree(const std::string& keyPath) {
    const std::optional<platform::RegRoot> root = platform::displayPathRoot(keyPath);
    if (!root) {
        AppLogger::warn("unknown registry root: " + keyPath, kTag);
        return false;
    }
    // Both root prefixes take five characters. "HKLM\Software\Foo\Bar" leaves "Software\Foo\Bar",
    // where the cut at 12 gives the parent "Software\Foo" and the child "Bar". A key directly
    // under the root has no cut and is refused.
    const std::string rest = keyPath.substr(5);
    const auto cut = rest.rfind('\\');
    // An empty child name would make RegDeleteTree empty the parent itself.
    if (cut == std::string::npos || cut == 0 || cut + 1 == rest.size()) return false;
    auto parent = platform::RegKey::open(*root, rest.substr(0, cut), platform::RegView::v64);
    if (!parent) return false;
    return parent->deleteSubTree(rest.substr(cut + 1));
}

}  // namespace kelvane
