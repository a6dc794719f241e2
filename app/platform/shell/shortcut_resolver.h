#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/shell/com_apartment.h"

namespace kelvane::platform {

struct ShortcutInfo {
    std::string targetPath;  // as stored, environment references unexpanded; "" without a file target
    std::string arguments;
    std::string workingDirectory;

    bool operator==(const ShortcutInfo&) const = default;
};

// Reads shell shortcuts (.lnk): through the ShellLink COM object on Windows,
// through a reader of the documented file format elsewhere. Never changes
// the shortcut.
class ShortcutResolver {
public:
    // Runs `body` inside a COM initialisation of this thread and returns its
    // result; the initialisation is balanced on every path, also when `body`
    // throws (the exception passes unchanged).
    template <typename Body>
    static decltype(auto) runCoInitialized(Body&& body) {
        ComApartment apartment;
        return std::forward<Body>(body)();
    }

    // Null when the file cannot be loaded as a shortcut (missing, unreadable,
    // not a shortcut); call it inside runCoInitialized.
    static std::optional<ShortcutInfo> resolve(const std::string& lnkPath) noexcept;
};

}  // namespace kelvane::platform
