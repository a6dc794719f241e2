/*
 * Maps engine names to values and back, and opens the NTFS table that the chosen engine is to
 * read.
 */
#include "data/scanners/scan_engine.h"

#include "platform/files/file_system.h"

namespace kelvane {

std::optional<ScanEngine> parseScanEngine(std::string_view text) {
    if (text == "auto") return ScanEngine::automatic;
    if (text == "mft") return ScanEngine::mft;
    if (text == "walk") return ScanEngine::walk;
    return std::nullopt;
}

std::string_view scanEngineName(ScanEngine engine) {
    switch (engine) {
        case ScanEngine::automatic: return "auto";
        case ScanEngine::mft: return "mft";
        case ScanEngine::walk: return "walk";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "walk";
}

platform::NtfsVolume openTableFor(const std::string& root, ScanEngine wanted) {
    if (wanted == ScanEngine::walk) return {};
    if (wanted == ScanEngine::mft) {
        // A folder or a path that does not exist falls through to the volume lookup below.
        platform::EntryInfo info = platform::realFileSystem().inspect(root);
        if (info.exists && info.type == platform::EntryType::file) return platform::openNtfsImage(root);
    }
    return platform::openNtfsVolumeOf(root);
}

}  // namespace kelvane
