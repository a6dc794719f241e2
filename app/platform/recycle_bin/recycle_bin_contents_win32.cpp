#include "platform/recycle_bin/recycle_bin_contents.h"

#include <windows.h>
#include <shellapi.h>

namespace kelvane::platform {
namespace {

class ShellRecycleBin final : public RecycleBinContents {
public:
    RecycleBinQuery query() noexcept override {
        // A fresh zeroed block per query; NULL root means all drives.
        SHQUERYRBINFO info{};
        info.cbSize = sizeof info;
        RecycleBinQuery result;
        result.status = SHQueryRecycleBinW(nullptr, &info);
        if (result.status == S_OK) {
            result.size = info.i64Size;
            result.itemCount = info.i64NumItems;
        }
        return result;
    }

    long empty() noexcept override {
        return SHEmptyRecycleBinW(nullptr, nullptr, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    }
};

}  // namespace

RecycleBinContents& realRecycleBinContents() {
    static ShellRecycleBin bin;
    return bin;
}

}  // namespace kelvane::platform
