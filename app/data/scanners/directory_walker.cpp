#include "data/scanners/directory_walker.h"

#include <vector>

#include "core/utils/path_text.h"

namespace kelvane {

DirectoryWalker::DirectoryWalker(platform::FileSystem& fs) : _fs(fs) {}

DirectoryWalker::End DirectoryWalker::walk(const std::string& root, const OnEntry& onEntry,
                                           const OnError& onError, std::stop_token stop) const {
    // An explicit stack instead of recursion: folder depth on a real disk is
    // unbounded and must not be able to exhaust the thread's stack.
    struct Level {
        std::string dir;
        platform::DirListing listing;
        size_t next = 0;
    };
    std::vector<Level> stack;

    auto enter = [&](const std::string& dir) -> Flow {
        Level level{dir, _fs.list(dir), 0};
        if (level.listing.error && level.listing.entries.empty()) {
            return onError(dir, *level.listing.error);
        }
        stack.push_back(std::move(level));
        return Flow::proceed;
    };

    if (enter(root) == Flow::stop) return End::stopped;
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next >= top.listing.entries.size()) {
            // A listing that broke off part-way reports its error after the
            // entries it did produce.
            auto error = std::move(top.listing.error);
            std::string dir = std::move(top.dir);
            stack.pop_back();
            if (error && onError(dir, *error) == Flow::stop) return End::stopped;
            continue;
        }
        if (stop.stop_requested()) return End::stopped;
        const platform::DirEntry& entry = top.listing.entries[top.next++];
        // A name the platform could not express as text would join to the
        // folder's own path and be listed again, forever.
        if (entry.name.empty()) continue;
        std::string path = joinPath(top.dir, entry.name);
        if (onEntry(path, entry) == Flow::stop) return End::stopped;
        if (entry.type == platform::EntryType::directory) {
            if (enter(path) == Flow::stop) return End::stopped;
        }
    }
    return End::completed;
}

}  // namespace kelvane
