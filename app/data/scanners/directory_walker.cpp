#include "data/scanners/directory_walker.h"

#include <vector>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "platform/files/verbatim_path.h"

namespace kelvane {

DirectoryWalker::DirectoryWalker(platform::FileSystem& fs) : _fs(fs) {}

DirectoryWalker::End DirectoryWalker::walk(const std::string& root, const OnEntry& onEntry, const OnError& onError,
                                           std::stop_token stop) const {
    // An explicit stack instead of recursion: folder depth on a real disk is
    // unbounded and must not be able to exhaust the thread's stack.
    struct Level {
        std::string dir;
        platform::DirListing listing;
        size_t next = 0;
    };
    std::vector<Level> stack;

    auto enter = [&](const std::string& dir, const FileIdentity& identity) -> Flow {
        Level level{dir, _fs.list(dir, identity), 0};
        if (level.listing.error && level.listing.entries.empty()) {
            return onError(dir, *level.listing.error);
        }
        stack.push_back(std::move(level));
        return Flow::proceed;
    };

    if (enter(root, {}) == Flow::stop) return End::stopped;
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
        // A name holding a separator (the Unix side of Wine allows "\\" in
        // names) would join into a path that names something else entirely,
        // maybe outside the root; an empty one would name the folder itself.
        if (!platform::isJoinableName(entry.name)) {
            AppLogger::debug("skipped unaddressable name in " + top.dir + ": " + entry.name, "Scanner");
            continue;
        }
        std::string path = joinPath(top.dir, entry.name);
        // Copied: entering a folder grows the stack and moves `entry`.
        const FileIdentity identity = entry.identity;
        const bool isDirectory = entry.type == platform::EntryType::directory;
        if (onEntry(path, entry) == Flow::stop) return End::stopped;
        if (isDirectory) {
            if (enter(path, identity) == Flow::stop) return End::stopped;
        }
    }
    return End::completed;
}

}  // namespace kelvane
