#pragma once

#include <string>

namespace kelvane::platform {

// Moves one file or directory (with its contents, as one entry) to the
// Recycle Bin, silently: no progress window, no prompt, no error dialog.
// True only when it was moved; an item the bin cannot take (too large, no
// bin on that drive) is refused rather than deleted for good. A failure
// logs, under the caller's `tag`, "SHFileOperation(<path>) rc=<code>",
// followed by " aborted=<0|1>" when `logAborted`. Callers vet the path with
// their safety rules first. Off Windows the freedesktop.org Trash stands in
// for the Recycle Bin.
bool shellMoveToRecycleBin(const std::string& path, const std::string& tag, bool logAborted);

}  // namespace kelvane::platform
