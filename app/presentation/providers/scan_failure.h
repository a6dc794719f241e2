#pragma once

#include <optional>
#include <string>

#include "core/i18n/message.h"
#include "platform/files/file_system.h"

namespace kelvane {

// Why a search cannot start at `root`: a folder that is not there (which a
// walk would take for an empty one) or one the system will not say
// anything about. Asked on the search's own thread.
inline std::optional<Message> unusableRoot(platform::FileSystem& fs, const std::string& root) {
    const platform::DirectoryProbe probe = fs.probeDirectory(root);
    if (probe.error) return Message{"look.rootNotFolder", {{"path", root}, {"err", *probe.error}}};
    if (!probe.exists) return Message{"look.rootMissing", {{"path", root}}};
    return std::nullopt;
}

// A search that ended on the system's error, `text` as the system gave it.
inline Message scanFailure(const std::string& text) { return Message{"look.scanFailed", {{"err", text}}}; }

}  // namespace kelvane
