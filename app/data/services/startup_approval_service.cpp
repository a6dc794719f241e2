#include "data/services/startup_approval_service.h"

#include <exception>
#include <filesystem>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/files/file_system.h"
#include "platform/registry/reg_key.h"

namespace kelvane {
namespace {

constexpr const char* kTag = "StartupApproval";

using platform::RegRoot;
using platform::RegView;

// The item's own value or shortcut is still where the scan met it.
bool stillThere(const StartupItem& item) {
    if (isStartupFolder(item.source)) {
        const std::string path = item.filePath.value_or("");
        return !path.empty() && platform::realFileSystem().inspect(path).exists;
    }
    const std::string key = item.keyPath.value_or("");
    const std::optional<RegRoot> root = platform::displayPathRoot(key);
    if (!root || key.size() < 5) return false;
    const RegView view = item.source == StartupSource::registryRunWow6432 ? RegView::v32 : RegView::v64;
    auto opened = platform::RegKey::open(*root, key.substr(5), view);
    return opened && opened->readBytes(item.valueName.value_or("")).has_value();
}

}  // namespace

std::optional<StartupApprovalService::Place> StartupApprovalService::placeOf(const StartupItem& item) {
    const std::string base = std::string(kApprovedKey) + "\\";
    switch (item.source) {
        case StartupSource::registryRunCurrentUser:
            return Place{RegRoot::hkcu, base + "Run", item.valueName.value_or("")};
        case StartupSource::registryRunLocalMachine:
            return Place{RegRoot::hklm, base + "Run", item.valueName.value_or("")};
        case StartupSource::registryRunWow6432:
            return Place{RegRoot::hklm, base + "Run32", item.valueName.value_or("")};
        case StartupSource::startupFolderUser:
        case StartupSource::startupFolderCommon: {
            const RegRoot root = item.source == StartupSource::startupFolderUser ? RegRoot::hkcu : RegRoot::hklm;
            return Place{root, base + "StartupFolder", fromFsPath(toFsPath(item.filePath.value_or("")).filename())};
        }
        case StartupSource::registryRunOnceCurrentUser:
        case StartupSource::registryRunOnceLocalMachine: return std::nullopt;
    }
    return std::nullopt;
}

bool StartupApprovalService::isEnabled(const StartupItem& item) {
    const std::optional<Place> place = placeOf(item);
    if (!place || place->valueName.empty()) return true;
    auto key = platform::RegKey::open(place->root, place->subKey, RegView::v64);
    if (!key) return true;
    const auto bytes = key->readBytes(place->valueName);
    return !bytes || bytes->empty() || ((*bytes)[0] & 0x01) == 0;
}

std::vector<std::uint8_t> StartupApprovalService::stateBytes(bool enabled, std::chrono::system_clock::time_point when) {
    std::vector<std::uint8_t> bytes(12, 0);
    bytes[0] = enabled ? 0x02 : 0x03;
    if (enabled) return bytes;
    // 100 ns intervals since 1601-01-01 UTC.
    constexpr std::int64_t kEpochOffsetSeconds = 11'644'473'600;
    const auto sinceUnix = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
    const auto fileTime = static_cast<std::uint64_t>((sinceUnix + kEpochOffsetSeconds * 1'000'000) * 10);
    for (int i = 0; i < 8; ++i) bytes[4 + i] = static_cast<std::uint8_t>(fileTime >> (8 * i));
    return bytes;
}

CleanReport StartupApprovalService::setEnabled(const std::vector<StartupItem>& items, bool enabled,
                                               std::chrono::system_clock::time_point now) {
    CleanReport report;
    for (const StartupItem& item : items) {
        try {
            const std::optional<Place> place = placeOf(item);
            if (!place || place->valueName.empty()) {
                report.failures.push_back({item.failureKey(), RemovalOutcome::notDisableable, {}});
                continue;
            }
            // A state recorded for something no longer there would report a
            // change that changed nothing.
            if (!stillThere(item)) {
                report.failures.push_back({item.failureKey(), RemovalOutcome::gone, {}});
                continue;
            }
            auto key = platform::RegKey::create(place->root, place->subKey, RegView::v64);
            if (!key || !key->setBinary(place->valueName, stateBytes(enabled, now))) {
                report.failures.push_back({item.failureKey(), RemovalOutcome::stateNotWritten, {}});
                continue;
            }
            ++report.itemsDeleted;
        } catch (const std::exception& e) {
            AppLogger::error("startup state threw", e.what(), kTag, "StartupApprovalService::setEnabled");
            report.failures.push_back({item.id, RemovalOutcome::unexpected, e.what()});
        }
    }
    return report;
}

}  // namespace kelvane
