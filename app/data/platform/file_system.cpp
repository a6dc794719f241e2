/*
 * Supplies path-based folder handles for FileSystem: opening only stores the path, so an absent
 * folder shows up first when listSizes calls the virtual list.
 */
#include "data/platform/file_system.h"

namespace kelvane::platform {
namespace {

// Listed by its path when the time comes.
class FolderByPath final : public OpenFolder {
public:
    explicit FolderByPath(std::string path) : path(std::move(path)) {}
    const std::string path;
};

}  // namespace

std::unique_ptr<OpenFolder> FileSystem::openFolder(const std::string& path) {
    return std::make_unique<FolderByPath>(path);
}

std::unique_ptr<OpenFolder> FileSystem::openSubfolder(const OpenFolder&, std::string_view,
                                                      const std::string& path) {
    return openFolder(path);
}

std::optional<std::string> FileSystem::listSizes(OpenFolder& folder,
                                                 const std::function<bool(const SizedEntry&)>& each) {
    // The cast needs a folder made by openFolder here; another OpenFolder type makes it undefined
    // behaviour.
    DirListing list = this->list(static_cast<FolderByPath&>(folder).path);
    for (const DirEntry& entry : list.entries) {
        // A false return stops the walk, but the listing error is still returned.
        if (!each(SizedEntry{entry.name, entry.type, entry.size, entry.statError.has_value()})) break;
    }
    return list.error;
}

}  // namespace kelvane::platform
