#include "platform/recycle_bin/recycle_bin_contents.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/utils/path_text.h"
#include "platform/system/environment.h"

namespace kelvane::platform {
namespace {

namespace fs = std::filesystem;

// The freedesktop.org Trash layout: trashed things live in
// "files", their descriptions in "info".
fs::path trashDir() {
    auto data = getEnv("XDG_DATA_HOME");
    if (data && !data->empty()) return toFsPath(*data) / "Trash";
    return toFsPath(getEnv("HOME").value_or("")) / ".local" / "share" / "Trash";
}

long failure(const std::error_code& ec) { return ec.value() == 0 ? -EIO : -ec.value(); }

class FreedesktopTrash final : public RecycleBinContents {
public:
    RecycleBinQuery query() override {
        RecycleBinQuery result;
        fs::path files = trashDir() / "files";
        std::error_code ec;
        if (!fs::is_directory(files, ec)) return result;  // no Trash yet: an empty bin
        // Each top-level entry is one trashed item; its size is everything
        // below it, links counted as themselves.
        for (fs::directory_iterator it(files, ec), end; !ec && it != end; it.increment(ec)) {
            ++result.itemCount;
            result.size += sizeOf(it->path(), ec);
        }
        if (ec) result = {failure(ec), 0, 0};
        return result;
    }

    long empty() override {
        fs::path trash = trashDir();
        std::error_code ec;
        for (const char* part : {"files", "info"}) {
            fs::path dir = trash / part;
            if (!fs::is_directory(dir, ec)) continue;
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                fs::remove_all(it->path(), ec);  // removes links themselves, never their targets
                if (ec) return failure(ec);
            }
            if (ec) return failure(ec);
        }
        fs::remove(trash / "directorysizes", ec);  // a cache of the sizes just removed
        return 0;
    }

private:
    static std::int64_t sizeOf(const fs::path& path, std::error_code& ec) {
        fs::file_status status = fs::symlink_status(path, ec);
        if (ec) return 0;
        if (fs::is_regular_file(status)) {
            auto size = fs::file_size(path, ec);
            return ec ? 0 : static_cast<std::int64_t>(size);
        }
        if (!fs::is_directory(status)) return 0;
        std::int64_t total = 0;
        for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
            auto size = it->file_size(ec);
            if (!ec) total += static_cast<std::int64_t>(size);
        }
        return total;
    }
};

}  // namespace

RecycleBinContents& realRecycleBinContents() {
    static FreedesktopTrash trash;
    return trash;
}

}  // namespace kelvane::platform
