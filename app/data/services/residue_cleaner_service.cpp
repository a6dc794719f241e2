#include "data/services/residue_cleaner_service.h"

#include <algorithm>
#include <exception>

#include "core/utils/logger.h"
#include "data/policy/own_data.h"
#include "data/policy/registry_safety_guard.h"
#include "data/policy/safety_guard.h"
#include "data/services/scanned_recycle.h"
#include "platform/registry/reg_key.h"
#include "data/services/cleaner_service.h"
#include "data/services/registry_backup_service.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "ResidueCleaner";

}  // namespace

ResidueCleanReport ResidueCleanerService::clean(const std::vector<ResidueItem>& items,
                                                platform::ProcessRunner& regExe) {
    if (items.empty()) return ResidueCleanReport::empty();

    std::optional<RegistryBackupService> session;
    const bool anyKey = std::any_of(items.begin(), items.end(), [](const ResidueItem& item) {
        return item.kind == ResidueKind::registryKey && !OwnData::holdsKey(item.path);
    });
    if (anyKey) {
        std::string error;
        session = RegistryBackupService::openSession(&error, regExe);
        if (!session) AppLogger::error("open backup session failed", error, kTag);
    }
    // Looked up after the session folder exists, so where it really lies is
    // known too.
    const OwnData own;

    ResidueCleanReport report;
    for (const auto& item : items) {
        std::optional<std::string> failure;
        try {
            failure =
                item.kind == ResidueKind::registryKey ? _deleteRegistry(item, session) : _deleteFileOrDir(item, own);
        } catch (const std::exception& e) {
            AppLogger::error("clean residue " + item.path + " threw", e.what(), kTag, "ResidueCleanerService::clean");
            failure = e.what();
        }
        if (failure) {
            report.failures.push_back({item.path, *failure});
        } else {
            report.bytesFreed += item.size;
            ++report.itemsDeleted;
        }
    }
    if (session) report.backupDir = session->sessionDir();
    return report;
}

std::optional<std::string> ResidueCleanerService::_deleteFileOrDir(const ResidueItem& item, const OwnData& own) {
    if (!SafetyGuard::isSafeToDelete(item.path)) return "受保护路径，已跳过";
    if (own.holds(item.path)) {
        AppLogger::warn("kept Kelvane's own data: " + item.path, kTag);
        return kOwnDataReason;
    }
    switch (moveScannedToRecycleBin(item.path, item.identity, kTag, true)) {
        case RecycleOutcome::moved: return std::nullopt;
        case RecycleOutcome::refused: return "受保护路径，已跳过";
        case RecycleOutcome::replaced: return CleanerService::kReplacedReason;
        case RecycleOutcome::failed: break;
    }
    return "移入回收站失败";
}

std::optional<std::string> ResidueCleanerService::_deleteRegistry(const ResidueItem& item,
                                                                  std::optional<RegistryBackupService>& session) {
    if (!RegistrySafetyGuard::isSafeToDelete(item.path)) return "受保护注册表键，已跳过";
    if (OwnData::holdsKey(item.path)) {
        AppLogger::warn("kept Kelvane's own key: " + item.path, kTag);
        return kOwnKeyReason;
    }
    if (!session) return "无备份目录，已跳过";
    // The key stays untouched unless its backup is confirmed on disk.
    if (!session->exportKey(item.path)) return "导出 .reg 备份失败，已跳过删除";
    if (!regDeleteTree(item.path)) return "RegDeleteTree 失败（可能需管理员权限）";
    return std::nullopt;
}

bool ResidueCleanerService::regDeleteTree(const std::string& keyPath) {
    const std::optional<platform::RegRoot> root = platform::displayPathRoot(keyPath);
    if (!root) {
        AppLogger::warn("unknown registry root: " + keyPath, kTag);
        return false;
    }
    const std::string rest = keyPath.substr(5);
    const auto cut = rest.rfind('\\');
    // An empty child name would make RegDeleteTree empty the parent itself.
    if (cut == std::string::npos || cut == 0 || cut + 1 == rest.size()) return false;
    auto parent = platform::RegKey::open(*root, rest.substr(0, cut), platform::RegView::v64);
    if (!parent) return false;
    return parent->deleteSubTree(rest.substr(cut + 1));
}

}  // namespace kelvane
