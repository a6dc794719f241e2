#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "domain/scanners/residue_scanner.h"

namespace kelvane {

class OwnData;

// Top-level folders of the install and application-data locations that no
// installed program claims, graded by a bounded look at their contents.
// Folders that hold Kelvane's own data are never candidates.
class FilesystemResidueScanner final : public ResidueScanner {
public:
    // What a candidate holds, from at most the first 5000 entries.
    struct DirSummary {
        std::int64_t totalBytes = 0;  // files whose metadata could be read
        std::int64_t fileCount = 0;   // every file seen
        std::int64_t dirCount = 0;    // subfolders at any depth
        bool hasExe = false;
        bool hasDll = false;
        bool hasData = false;                  // .dat .ini .json .xml .log
        std::optional<std::int64_t> newestMs;  // latest file modification, ms UTC
        bool truncated = false;
        bool unreadable = false;  // some folder, maybe the candidate itself, refused listing
    };

    static constexpr std::int64_t kEntryLimit = 5000;

    explicit FilesystemResidueScanner(std::vector<std::string> roots,
                                      platform::FileSystem& fs = platform::realFileSystem());

    // Program Files (both), roaming and local application data, ProgramData.
    static std::vector<std::string> defaultRoots();

    ResidueKind kind() const override { return ResidueKind::fileDir; }
    void scan(const InstalledProgramIndex& index, const OnItem& onItem, std::stop_token stop = {}) override;
    // A place that refused listing, and each candidate with a folder that did
    // (which its item also says).
    std::int64_t unreadableFolders() const override { return _unreadable; }

    const std::vector<std::string>& roots() const { return _roots; }

    static bool isExcluded(std::string_view name);
    // The item for a summarised candidate, graded as of `nowMs`.
    static ResidueItem buildResidue(const std::string& path, const std::string& name, const DirSummary& summary,
                                    std::int64_t nowMs);
    static std::string humanSize(std::int64_t bytes);

private:
    DirSummary _summarize(const std::string& dir, std::stop_token stop) const;
    void _scanRoot(const std::string& root, const InstalledProgramIndex& index, const OwnData& own,
                   const OnItem& onItem, std::stop_token stop) const;

    std::vector<std::string> _roots;
    platform::FileSystem& _fs;
    mutable std::int64_t _unreadable = 0;
};

}  // namespace kelvane
