#pragma once

#include <optional>
#include <string>

#include "domain/entities/startup_source.h"

namespace kelvane {

// One thing Windows starts at log-on: a Run/RunOnce value or a shortcut in a
// startup folder.
struct StartupItem {
    // Source member name, "::", then keyPath "::" valueName, or the shortcut's
    // full path. Unique within a scan: the source tells the two views of HKLM
    // Run apart, whose keyPath texts are the same.
    std::string id;
    std::string name;     // value name, or the shortcut's file name without extension
    std::string command;  // value data as stored, or target + " " + arguments
    StartupSource source = StartupSource::registryRunCurrentUser;
    std::optional<std::string> keyPath;    // "HKCU\Software\...\Run"; registry items only
    std::optional<std::string> valueName;  // registry items only
    std::optional<std::string> filePath;   // the .lnk as listed; folder items only
    // False when Windows' StartupApproved record says it is not to run: the
    // value or shortcut is still there, it is only skipped at log-on.
    bool enabled = true;

    // The text a removal failure names this item by: the shortcut path, or
    // keyPath "\" valueName.
    std::string failureKey() const {
        if (isStartupFolder(source)) return filePath.value_or("");
        return keyPath.value_or("") + "\\" + valueName.value_or("");
    }

    bool operator==(const StartupItem&) const = default;
};

}  // namespace kelvane
