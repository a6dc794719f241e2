#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::platform {

// Replaces the file at `path` with `content` so that a crash or power loss
// leaves either the old or the new content, never a torn file: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file is then renamed over the target in one step. Abstract over
// the OS because only the OS call knows how to make that rename atomic.
// Returns nullopt on success, otherwise the OS's reason.
std::optional<std::string> replaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace kelvane::platform
