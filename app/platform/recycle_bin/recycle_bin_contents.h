#pragma once

#include <cstdint>

namespace kelvane::platform {

struct RecycleBinQuery {
    long status = 0;  // 0 on success; otherwise the shell's HRESULT (the stand-in: a negated errno)
    std::int64_t size = 0;
    std::int64_t itemCount = 0;
};

// The Recycle Bins of all drives as one: what they hold and emptying them.
// Abstract so tests can make the shell fail or hold a chosen amount.
class RecycleBinContents {
public:
    virtual ~RecycleBinContents() = default;

    virtual RecycleBinQuery query() = 0;
    // Empties every bin without confirmation, progress window or sound;
    // returns 0 on success or the failure status.
    virtual long empty() = 0;
};

// The shell's Recycle Bin on Windows; the freedesktop.org Trash of the user
// ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash) on the stand-in.
RecycleBinContents& realRecycleBinContents();

}  // namespace kelvane::platform
