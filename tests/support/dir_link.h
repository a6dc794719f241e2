#pragma once

#include <string>

#include "support/temp_dir.h"

namespace kelvane::test {

// A folder link that can be put at any path and taken back, always leading to
// the same canary folder. The Linux build makes symbolic links. Windows code
// under Wine 8 cannot make one, but a Unix symbolic link inside the prefix's
// drive is a reparse point to it: the CTest fixture "wine_links" makes
// C:\kelvane-links\link leading to C:\kelvane-links\canary, and this moves
// that link into place and back.
class DirLink {
public:
    DirLink();

    // False when links cannot be made here (the fixture did not run).
    bool available() const { return _available; }
    const std::string& canaryDir() const { return _canary; }

    bool placeAt(const std::string& path);
    bool takeBack();

private:
    TempDir _tmp;
    std::string _canary;
    std::string _home;    // where the link rests between uses (Windows)
    std::string _placed;  // where it is now, empty when resting
    bool _available = false;
};

}  // namespace kelvane::test
