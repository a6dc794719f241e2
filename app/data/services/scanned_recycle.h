#pragma once

#include <string>

#include "domain/entities/file_identity.h"
#include "platform/files/file_system.h"

namespace kelvane {

enum class RecycleOutcome { moved, failed, replaced, refused };

// The move of a scanned item, checked right before it happens: `path` must
// still lead to the object the scan met (`identity`, when known; a link is
// taken as itself), and where that object really lies must pass SafetyGuard.
// `replaced` and `refused` touch nothing.
RecycleOutcome moveScannedToRecycleBin(const std::string& path, const FileIdentity& identity, const std::string& tag,
                                       bool logAborted, platform::FileSystem& fs = platform::realFileSystem());

}  // namespace kelvane
