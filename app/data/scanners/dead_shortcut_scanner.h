#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/shell/shortcut_resolver.h"
#include "domain/scanners/residue_scanner.h"

namespace kelvane {

// Start-menu shortcuts whose target is a local path that no longer exists.
// Every one found is `high`: a shortcut to nothing helps nobody. The index of
// installed programs is not consulted; Kelvane's own folders are not walked.
class DeadShortcutScanner final : public ResidueScanner {
public:
    using Resolve = std::function<std::optional<platform::ShortcutInfo>(const std::string& lnkPath)>;
    // Whether a file or a folder exists at `path`; called from several
    // threads at once.
    using Exists = std::function<bool(const std::string& path)>;

    static constexpr std::size_t kBatchSize = 20;

    explicit DeadShortcutScanner(std::vector<std::string> roots, platform::FileSystem& fs = platform::realFileSystem(),
                                 Resolve resolve = platform::ShortcutResolver::resolve, Exists exists = _pathExists);

    // The per-user, then the all-users Start-menu program folder.
    static std::vector<std::string> defaultRoots();

    ResidueKind kind() const override { return ResidueKind::deadShortcut; }
    // Emits nothing until every shortcut of every root was inspected, then
    // the dead ones in discovery order.
    void scan(const InstalledProgramIndex& index, const OnItem& onItem, std::stop_token stop = {}) override;

    const std::vector<std::string>& roots() const { return _roots; }

    // "X:\" or "X:/" with an ASCII drive letter; environment references,
    // relative and network paths are not.
    static bool isAbsoluteLocal(std::string_view target);

private:
    static bool _pathExists(const std::string& path);
    struct Found {
        std::string path;
        std::int64_t size = 0;
        FileIdentity identity{};
    };

    std::vector<Found> _collect(std::stop_token stop) const;
    std::vector<ResidueItem> _resolveBatch(const std::vector<Found>& shortcuts, std::stop_token stop) const;

    std::vector<std::string> _roots;
    platform::FileSystem& _fs;
    Resolve _resolve;
    Exists _exists;
};

}  // namespace kelvane
