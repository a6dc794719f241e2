#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/volume/ntfs_volume.h"

namespace kelvane {

// How the disk map and the large-file search find what a tree holds: by
// reading the volume's master file table, or by walking its folders.
// `automatic` reads the table where it can and walks otherwise.
enum class ScanEngine { automatic, mft, walk };

// "auto", "mft" or "walk"; none for anything else.
std::optional<ScanEngine> parseScanEngine(std::string_view text);
std::string_view scanEngineName(ScanEngine engine);

// The volume whose table serves `root`: for `mft`, an image file when `root`
// is one, else the local volume `root` lies on; for `automatic`, only the
// local volume; for `walk`, none (with no error).
platform::NtfsVolume openTableFor(const std::string& root, ScanEngine wanted);

}  // namespace kelvane
