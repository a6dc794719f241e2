// Disabling and enabling on the installed registry (real under Wine,
// in-memory elsewhere) and a shortcut in a temporary startup folder: the item
// stays, only its StartupApproved record changes, and a rescan reads it.
#include "data/services/startup_approval_service.h"

#include <gtest/gtest.h>

#include "core/utils/path_text.h"
#include "data/scanners/startup_item_scanner.h"
#include "platform/registry/reg_key.h"
#include "support/registry_sandbox.h"
#include "support/run_values.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
using platform::RegRoot;
using platform::RegView;

constexpr const char* kRun = StartupItemScanner::kRunKey;

// Deletes the StartupApproved values the test made, whatever happened.
class ApprovalRecords {
public:
    void add(const StartupItem& item) { _places.push_back(*StartupApprovalService::placeOf(item)); }
    ~ApprovalRecords() {
        for (const auto& place : _places) {
            if (auto key = platform::RegKey::open(place.root, place.subKey, RegView::v64, true)) {
                key->deleteValue(place.valueName);
            }
        }
    }

private:
    std::vector<StartupApprovalService::Place> _places;
};

std::optional<std::vector<std::uint8_t>> recordOf(const StartupItem& item) {
    const auto place = StartupApprovalService::placeOf(item);
    auto key = platform::RegKey::open(place->root, place->subKey, RegView::v64);
    return key ? key->readBytes(place->valueName) : std::nullopt;
}

// The test's own items as a fresh scan finds them.
std::vector<StartupItem> rescan(const test::RunValues& values) {
    std::vector<StartupItem> own;
    StartupItemScanner scanner;
    const auto keep = [&](const StartupItem& item) {
        if (item.name.starts_with(values.prefix())) own.push_back(item);
    };
    scanner.scan(keep);
    return own;
}

TEST(StartupApprovalService, DisableKeepsTheValueAndTheShortcutAndEnableTurnsThemBackOn) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::RunValues values;
    test::TempDir dir;
    test::ScopedEnv env{{"APPDATA", dir.join("user")}, {"ProgramData", dir.join("common")}};
    const std::string runName = values.setString(RegRoot::hkcu, kRun, "Tray", "C:\\tray.exe /min");
    const std::string folder = StartupItemScanner::userStartupDir();
    std::filesystem::create_directories(toFsPath(folder));
    const std::string lnk = joinPath(folder, values.prefix() + "Notes.lnk");
    dir.writeText(fromFsPath(std::filesystem::relative(toFsPath(lnk), toFsPath(dir.path()))), "not parsed");

    std::vector<StartupItem> before = rescan(values);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_TRUE(before[0].enabled && before[1].enabled);
    ApprovalRecords records;
    for (const auto& item : before) records.add(item);

    const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 1};
    CleanReport disabled = StartupApprovalService::setEnabled(before, false, when);
    EXPECT_EQ(disabled, (CleanReport{0, 2, {}}));

    EXPECT_EQ(test::RunValues::read(RegRoot::hkcu, kRun, runName), "C:\\tray.exe /min");
    EXPECT_TRUE(std::filesystem::exists(toFsPath(lnk)));
    // 0x03, then the FILETIME of 2026-12-01 00:00 UTC (134405568000000000).
    const std::vector<std::uint8_t> expected = {0x03, 0, 0, 0, 0x00, 0x80, 0x79, 0xE8, 0x26, 0x81, 0xDD, 0x01};
    EXPECT_EQ(StartupApprovalService::stateBytes(false, when), expected);
    EXPECT_EQ(recordOf(before[0]), expected);
    EXPECT_EQ(recordOf(before[1]), expected);
    const auto place = StartupApprovalService::placeOf(before[1]);
    EXPECT_EQ(place->subKey, std::string(StartupApprovalService::kApprovedKey) + "\\StartupFolder");
    EXPECT_EQ(place->valueName, values.prefix() + "Notes.lnk");

    std::vector<StartupItem> after = rescan(values);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FALSE(after[0].enabled);
    EXPECT_FALSE(after[1].enabled);
    EXPECT_EQ(after[0].id, before[0].id);

    EXPECT_EQ(StartupApprovalService::setEnabled(after, true), (CleanReport{0, 2, {}}));
    const std::vector<std::uint8_t> on = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(recordOf(after[0]), on);
    EXPECT_EQ(recordOf(after[1]), on);
    for (const auto& item : rescan(values)) EXPECT_TRUE(item.enabled) << item.name;
}

TEST(StartupApprovalService, ReadsWindowsOwnFlagsAndRefusesWhatItCannotRecord) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::RunValues values;
    const std::string name = values.setString(RegRoot::hkcu, kRun, "Flags", "f.exe");
    const std::string keyPath = std::string("HKCU\\") + kRun;
    StartupItem item{"registryRunCurrentUser::" + keyPath + "::" + name,
                     name,
                     "f.exe",
                     StartupSource::registryRunCurrentUser,
                     keyPath,
                     name,
                     std::nullopt};
    ApprovalRecords records;
    records.add(item);
    auto key = platform::RegKey::create(RegRoot::hkcu, StartupApprovalService::placeOf(item)->subKey, RegView::v64);
    ASSERT_TRUE(key);
    // Windows writes 0x06 and 0x07 too: the low bit decides.
    for (auto [flag, enabled] : {std::pair{0x02, true}, {0x03, false}, {0x06, true}, {0x07, false}}) {
        ASSERT_TRUE(key->setBinary(name, {static_cast<std::uint8_t>(flag), 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(StartupApprovalService::isEnabled(item), enabled) << flag;
    }

    StartupItem once = item;
    once.source = StartupSource::registryRunOnceCurrentUser;
    StartupItem gone = item;
    gone.valueName = values.prefix() + "NeverWritten";
    CleanReport report = StartupApprovalService::setEnabled({once, gone}, false);
    EXPECT_EQ(report.itemsDeleted, 0);
    EXPECT_EQ(report.failures, (std::vector<CleanFailure>{{once.failureKey(), RemovalOutcome::notDisableable, ""},
                                                          {gone.failureKey(), RemovalOutcome::gone, ""}}));
}

}  // namespace
}  // namespace kelvane
