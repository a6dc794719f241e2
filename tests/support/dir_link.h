#pragma once

#include <string>

#include "support/temp_dir.h"

namespace kelvane::test {

// Puts a folder link at a path and takes it back; the link always leads to
// the same canary folder. The Linux build makes symbolic links. Windows code
// under Wine 8 can neither make a link nor move one (a rename moves what it
// points to), but a Unix symbolic link inside the prefix's drive is a
// reparse point to it. The CTest fixture "wine_links" makes
// C:\kelvane-links\alt holding links "sub" and "Leftover" to
// C:\kelvane-links\canary, and a link is put in place by swapping that folder
// with the link's parent, which must hold nothing else the test needs
// meanwhile.
class DirLink {
public:
    DirLink();
    ~DirLink() { takeBack(); }
    DirLink(const DirLink&) = delete;
    DirLink& operator=(const DirLink&) = delete;

    // False when links cannot be made here (the fixture did not run).
    bool available() const { return _available; }
    const std::string& canaryDir() const { return _canary; }

    // `path` must end in "sub" or "Leftover" for the Windows build.
    bool placeAt(const std::string& path);
    bool takeBack();

private:
    TempDir _tmp;
    std::string _canary;
    std::string _placed;  // where the link is now, empty when not placed
    bool _available = false;
};

}  // namespace kelvane::test
