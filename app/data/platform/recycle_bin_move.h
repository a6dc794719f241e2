#pragma once

#include <string>

#include "data/platform/file_system.h"
#include "domain/entities/file_identity.h"

namespace kelvane::platform {

// Moves one file or directory (with its contents, as one entry) to the
// Recycle Bin, silently: no progress window, no prompt, no error dialog.
// True only when it was moved; an item the bin cannot take (too large, no
// bin on that drive) is refused rather than deleted for good. A failure
// logs, under the caller's `tag`, "SHFileOperation(<path>) rc=<code>",
// followed by " aborted=<0|1>" when `logAborted`. Callers vet the path with
// their safety rules first. Off Windows the freedesktop.org Trash stands in
// for the Recycle Bin.
bool _shellMoveToRecycleBin(const std::string& path, const std::string& tag, bool logAborted);

enum class RecycleOutcome { moved, failed, replaced, refused };

// The move of a scanned item, checked right before it happens: `path` must
// still lead to the object the scan met (`identity`, when known; a link is
// taken as itself), and where that object really lies must pass SafetyGuard.
// `replaced` and `refused` touch nothing.
RecycleOutcome moveScannedToRecycleBin(const std::string& path, const FileIdentity& identity,
                                       const std::string& tag, bool logAborted,
                                       FileSystem& fs = realFileSystem());

}  // namespace kelvane::platform
