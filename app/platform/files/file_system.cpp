/*
 * Provides the default size walk on top of list(): opening a folder only notes its path and
 * expected identity, and listSizes() does the real work when it is called.
 */
#include "platform/files/file_system.h"

namespace kelvane::platform {
namespace {

// Listed by its path when the time comes.
class FolderByPath final : public OpenFolder {
public:
    FolderByPath(std::string path, const FileIdentity& listed) : path(std::move(path)), listed(listed) {}
    const std::string path;
    const FileIdentity listed;
};

}  // namespace

std::unique_ptr<OpenFolder> FileSystem::openFolder(const std::string& path) {
    return std::make_unique<FolderByPath>(path, FileIdentity{});
}

std::unique_ptr<OpenFolder> FileSystem::openSubfolder(const OpenFolder*, std::string_view, const std::string& path,
                                                      const FileIdentity& listed) {
    return std::make_unique<FolderByPath>(path, listed);
}

std::optional<std::string> FileSystem::listSizes(OpenFolder& folder,
                                                 const std::function<bool(const SizedEntry&)>& each) {
    // The cast is unchecked: a platform that returns its own kind of OpenFolder has to override
    // listSizes() as well.
    auto& byPath = static_cast<FolderByPath&>(folder);
    // The whole folder is read before the first entry is handed over, so stopping early saves only
    // the remaining calls. The names handed out point into this list.
    DirListing list = this->list(byPath.path, byPath.listed);
    for (const DirEntry& entry : list.entries) {
        if (!each(SizedEntry{entry.name, entry.type, entry.size, entry.statError.has_value(), entry.identity,
                             entry.links}))
            break;
    }
    // Returned even after an early stop, and after whatever entries were read before the error.
    return list.error;
}

}  // namespace kelvane::platform
