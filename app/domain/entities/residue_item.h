#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/i18n/message.h"
#include "domain/entities/file_identity.h"
#include "domain/entities/residue_confidence.h"
#include "domain/entities/residue_kind.h"

namespace kelvane {

// One thing an uninstalled program seems to have left behind. `id` equals
// `path` for every kind; directory paths, registry key paths and .lnk paths
// never coincide, so ids stay unique across kinds.
struct ResidueItem {
    std::string id;
    std::string name;       // directory name, subkey name, or shortcut name without extension
    std::string path;       // directory, "HKLM\..."/"HKCU\..." key, or .lnk file
    std::int64_t size = 0;  // bytes attributed to the item (an estimate for keys)
    ResidueKind kind = ResidueKind::fileDir;
    ResidueConfidence confidence = ResidueConfidence::low;
    Message reason;                 // one line explaining the grading
    std::vector<Message> evidence;  // the facts gathered; never empty
    // The folder or shortcut the scan met (unknown for keys); checked again
    // right before the move.
    FileIdentity identity{};

    bool operator==(const ResidueItem&) const = default;
};

}  // namespace kelvane
