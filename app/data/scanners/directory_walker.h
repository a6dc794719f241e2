#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include "platform/files/file_system.h"

namespace kelvane {

// The one recursive walk every file-system scanner shares. Depth first: each
// folder is listed completely, then its entries are reported in listing order,
// a subfolder's entries right after the subfolder itself. Links and junctions
// are reported as links and never entered, so nothing they point to is ever
// offered for deletion or counted twice; a subfolder is entered only while it
// still is the folder its parent listed. Names that cannot be joined into a
// path naming just that entry (a separator inside) are skipped.
class DirectoryWalker {
public:
    enum class Flow { proceed, stop };
    enum class End { completed, stopped };

    // `path` is the entry's full path: the root text, the separator, and the
    // names below it.
    using OnEntry = std::function<Flow(const std::string& path, const platform::DirEntry& entry)>;
    // A folder that could not be listed (or whose listing broke off): `dir`
    // and the OS message. `proceed` walks on with the rest of the tree.
    using OnError = std::function<Flow(const std::string& dir, const std::string& message)>;

    explicit DirectoryWalker(platform::FileSystem& fs = platform::realFileSystem());

    // Walks below `root` (the root itself is not reported). Ends early when a
    // callback says stop or when `stop` is requested; checked before each entry.
    End walk(const std::string& root, const OnEntry& onEntry, const OnError& onError, std::stop_token stop = {}) const;

private:
    platform::FileSystem& _fs;
};

}  // namespace kelvane
