#include "data/services/startup_cleaner_service.h"

#include <exception>

#include "core/utils/ascii_text.h"
#include "core/utils/logger.h"
#include "platform/files/file_system.h"
#include "platform/registry/reg_key.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "StartupCleaner";

}  // namespace

CleanReport StartupCleanerService::remove(const std::vector<StartupItem>& items) {
    CleanReport report;
    const RemovalService files(RemovalModule::startup, RemovalMethod::recycleBin);
    for (const auto& item : items) {
        try {
            if (isStartupFolder(item.source)) {
                if (_deleteShortcut(item, files, report.failures)) ++report.itemsDeleted;
            } else {
                std::optional<RemovedValue> value;
                const bool deleted = _deleteRegistryValue(item, value);
                if (deleted) {
                    ++report.itemsDeleted;
                } else {
                    report.failures.push_back({item.failureKey(), RemovalOutcome::valueDeleteFailed, {}});
                }
                _record(files.history(), item, deleted ? RemovalOutcome::removed : RemovalOutcome::valueDeleteFailed,
                        {}, std::move(value));
            }
        } catch (const std::exception& e) {
            AppLogger::error("startup remove threw", e.what(), kTag, "StartupCleanerService::remove");
            report.failures.push_back({item.id, RemovalOutcome::unexpected, e.what()});
            if (!isStartupFolder(item.source)) _record(files.history(), item, RemovalOutcome::unexpected, e.what(), {});
        }
    }
    return report;
}

void StartupCleanerService::_record(const HistoryRun& history, const StartupItem& item, RemovalOutcome outcome,
                                    std::string detail, std::optional<RemovedValue> value) {
    HistoryEntry entry;
    entry.kind = HistoryKind::registryValue;
    entry.path = item.failureKey();
    entry.method = HistoryMethod::valueDelete;
    entry.outcome = outcome;
    entry.detail = std::move(detail);
    entry.value = std::move(value);
    history.record(std::move(entry));
}

bool StartupCleanerService::_deleteRegistryValue(const StartupItem& item, std::optional<RemovedValue>& removed) {
    const std::string key = item.keyPath.value_or("");
    const std::string value = item.valueName.value_or("");
    if (key.empty() || value.empty()) return false;
    const std::optional<platform::RegRoot> root = platform::displayPathRoot(key);
    if (!root) {
        AppLogger::warn("unknown reg root: " + key, kTag);
        return false;
    }
    // The 32-bit item's keyPath reads like the 64-bit one; only its source
    // says the value lives under Wow6432Node.
    const platform::RegView view =
        item.source == StartupSource::registryRunWow6432 ? platform::RegView::v32 : platform::RegView::v64;
    auto opened = platform::RegKey::open(*root, key.substr(5), view, /*writable=*/true);
    if (!opened) return false;
    // Read first: the history keeps what is needed to write it back.
    if (auto data = opened->readValue(value)) {
        removed = RemovedValue{value, data->type, data->bytes, view == platform::RegView::v32};
    }
    return opened->deleteValue(value);
}

bool StartupCleanerService::_deleteShortcut(const StartupItem& item, const RemovalService& files,
                                            std::vector<CleanFailure>& failures) {
    const std::string path = item.filePath.value_or("");
    if (path.empty()) {
        failures.push_back({item.id, RemovalOutcome::emptyShortcut, {}});
        return false;
    }
    // The listing saw a shortcut file; a folder put under that name since
    // would go to the Recycle Bin whole, with everything in it.
    if (!toLowerAscii(path).ends_with(".lnk") || platform::realFileSystem().probeDirectory(path).exists) {
        AppLogger::warn("not a shortcut file any more: " + path, kTag);
        failures.push_back({path, RemovalOutcome::notShortcut, {}});
        return false;
    }
    // The startup listing records no identity, so only where the path leads
    // now is checked again, right before the move.
    CleanReport moved = files.remove({{{path, FileIdentity{}}, 0, {}}});
    failures.insert(failures.end(), moved.failures.begin(), moved.failures.end());
    return moved.itemsDeleted == 1;
}

}  // namespace kelvane
