#pragma once

#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace kelvane {

// Kelvane's own files and key: the data directory (settings, the hash cache),
// the folder its registry backups are written below, and HKCU\Software\Kelvane,
// where the window keeps its preferences. Run from a folder, no installed
// program claims them, so the residue scans would offer them as leftovers; a
// clean that took them would lose the backups it had just written. No scan
// lists them and no removal takes them.
class OwnData {
public:
    // Looks the folders up once: as written and where they really lead.
    explicit OwnData(platform::FileSystem& fs = platform::realFileSystem());

    // Whether removing `path` would take some of Kelvane's data with it: it
    // is one of the folders, lies inside one, or holds one (%APPDATA%
    // itself). Compared in SafetyGuard's normal form, as written and where
    // the path really leads (links, junctions, short names resolved).
    bool holds(const std::string& path) const;
    // The same for a path already in SafetyGuard's normal form and already
    // where it really leads: no look-up, for a removal that resolved it.
    bool holdsNormalForm(const std::string& normal) const;

    // The same for a registry display path: the key, a key below it, or one
    // above it ("HKCU\Software"). Case, forward slashes, surrounding blanks
    // and the root written out ("HKEY_CURRENT_USER") do not matter.
    static bool holdsKey(const std::string& displayPath);

    // Leaves the folders out of one DirectoryWalker walk. Asked of every
    // entry in walk order, `skips` is true for each own folder met and
    // everything below it, and for every entry when the root itself lies
    // inside one. A root that merely holds one is walked around it.
    class Walk {
    public:
        Walk(const OwnData& own, const std::string& root);
        bool skips(const std::string& path, const platform::DirEntry& entry);

    private:
        const OwnData& _own;
        std::string _root;
        std::string _resolvedRoot;  // empty when the root leads nowhere else
        bool _whole = false;
        std::string _skipping;  // the own folder whose entries are passing, or empty
    };

private:
    // The normal forms of `path` as written and where it leads.
    std::vector<std::string> _forms(const std::string& path) const;

    platform::FileSystem& _fs;
    std::vector<std::string> _folders;    // normal forms, as written and resolved
    std::vector<std::string> _lastNames;  // their last names, to pass other folders cheaply
};

}  // namespace kelvane
