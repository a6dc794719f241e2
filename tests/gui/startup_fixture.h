/*
 * Builds startup items with consistent ids and locations, and a StartupProvider whose scan,
 * removal and state change run against memory instead of the system. Tests fill found and failing
 * first, then drive the provider, whose callbacks read those fields and log each request in the
 * same fixture. The fixture must therefore outlive the provider it makes.
 */
#pragma once

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain/entities/startup_item.h"
#include "presentation/providers/startup_provider.h"

namespace kelvane::test {

// The id joins source, key and name with "::". For a current-user Run item named Gone, the key
// part is HKCU\Software\Microsoft\Windows\CurrentVersion\Run. The name doubles as the registry
// value's name, and the last field stays empty because no shortcut file exists.
inline StartupItem registryStartupItem(StartupSource source, const std::string& name,
                                       const std::string& command = "C:\\Program Files\\App\\app.exe --tray") {
    const bool machine = isMachineWide(source);
    const std::string key =
        std::string(machine ? "HKLM" : "HKCU") + "\\Software\\Microsoft\\Windows\\CurrentVersion\\" +
        (source == StartupSource::registryRunOnceCurrentUser || source == StartupSource::registryRunOnceLocalMachine
             ? "RunOnce"
             : "Run");
    return {toString(source) + "::" + key + "::" + name, name, command, source, key, name, std::nullopt};
}

// Any source other than startupFolderUser gets the shared ProgramData folder. Key and value name
// stay empty; the .lnk path identifies the item.
inline StartupItem folderStartupItem(StartupSource source, const std::string& name) {
    const std::string folder =
        source == StartupSource::startupFolderUser
            ? "C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\"
            : "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\";
    const std::string path = folder + name + ".lnk";
    return {toString(source) + "::" + path,
            name,
            "C:\\Tools\\" + name + ".exe /min",
            source,
            std::nullopt,
            std::nullopt,
            path};
}

// A holder over a fixed scan result and a removal that fails the items whose
// names are in `failing` (by the key the real cleaner would use) and counts
// what it was asked to remove.
struct StartupFixture {
    std::vector<StartupItem> found;
    std::set<std::string> failing;
    std::vector<std::vector<StartupItem>> removals;
    std::vector<std::pair<bool, std::vector<StartupItem>>> stateChanges;  // enabled?, items
    // Atomic so that a test can read the count while a scan runs on another thread.
    std::atomic<int> scans{0};

    // All three callbacks capture this, so the fixture must stay at its address while the provider
    // lives.
    std::unique_ptr<StartupProvider> makeProvider() {
        return std::make_unique<StartupProvider>(
            [this](std::stop_token) {
                ++scans;
                return found;
            },
            [this](const std::vector<StartupItem>& items) {
                removals.push_back(items);
                CleanReport report;
                for (const auto& item : items) {
                    // Matches by display name but reports under failureKey(). With failing =
                    // {"A"}, removing A and B gives one failure and itemsDeleted 1.
                    if (failing.count(item.name)) {
                        report.failures.push_back({item.failureKey(), RemovalOutcome::valueDeleteFailed, ""});
                    } else {
                        ++report.itemsDeleted;
                    }
                }
                return report;
            },
            [this](const std::vector<StartupItem>& items, bool enabled) {
                stateChanges.emplace_back(enabled, items);
                CleanReport report;
                for (const auto& item : items) {
                    if (failing.count(item.name)) {
                        report.failures.push_back({item.failureKey(), RemovalOutcome::stateNotWritten, ""});
                    } else {
                        // For a state change, itemsDeleted counts the items switched; nothing is
                        // removed from found.
                        ++report.itemsDeleted;
                    }
                }
                return report;
            });
    }
};

}  // namespace kelvane::test
