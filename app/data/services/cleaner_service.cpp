/*
 * Turns junk items into removal items, each carrying the identity from its JunkItem beside the
 * path, and returns the removal service's report unchanged.
 */
#include "data/services/cleaner_service.h"

namespace kelvane {

CleanerService::CleanerService(platform::FileSystem& fs) : _fs(fs) {}

CleanReport CleanerService::deleteItems(const std::vector<JunkItem>& items, const RemovalControl& control) const {
    std::vector<RemovalItem> files;
    files.reserve(items.size());
    for (const JunkItem& item : items) {
        if (!item.isVirtual) files.push_back({{item.path, item.identity}, item.size, {}});
    }
    return RemovalService(RemovalModule::junk, RemovalMethod::permanent, _fs).remove(files, control);
}

}  // namespace kelvane
