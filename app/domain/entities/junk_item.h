#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/i18n/message.h"
#include "domain/entities/file_identity.h"

namespace kelvane {

// One thing a junk scanner found: a file, or a virtual item that stands for
// an operation (emptying the Recycle Bin, flushing the DNS cache).
struct JunkItem {
    std::string path;       // absolute file path, or a virtual path such as "dns:cache"
    std::int64_t size = 0;  // bytes as seen during the scan
    bool isDirectory = false;
    bool isVirtual = false;
    std::optional<Message> note;  // only virtual items carry one
    // The file the scan met; removal touches the path only while it still
    // leads there. Unknown for virtual items.
    FileIdentity identity{};

    bool operator==(const JunkItem&) const = default;
};

}  // namespace kelvane
