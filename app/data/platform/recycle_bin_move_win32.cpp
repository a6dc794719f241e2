#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "core/utils/logger.h"
#include "data/platform/recycle_bin_move.h"
#include "data/platform/wide_string.h"

namespace kelvane::platform {

bool _shellMoveToRecycleBin(const std::string& path, const std::string& tag, bool logAborted) {
    std::wstring wide = toWide(path);
    // The shell expands * and ? in the source list, which would move files
    // nobody chose; no real file name contains them.
    if (wide.empty() || wide.find_first_of(L"*?") != std::wstring::npos) {
        AppLogger::warn("SHFileOperation(" + path + ") rc=" + std::to_string(ERROR_INVALID_NAME) +
                            (logAborted ? " aborted=0" : ""),
                        tag);
        return false;
    }
    // A double-NUL-terminated list with exactly one entry.
    std::vector<wchar_t> from(wide.size() + 2, L'\0');
    std::copy(wide.begin(), wide.end(), from.begin());
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.data();
    operation.pTo = nullptr;
    // FOF_ALLOWUNDO sends it to the Recycle Bin; the rest keeps every window shut.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
    operation.fAnyOperationsAborted = FALSE;
    int rc = SHFileOperationW(&operation);
    if (rc != 0) {
        AppLogger::warn("SHFileOperation(" + path + ") rc=" + std::to_string(rc) +
                            (logAborted ? " aborted=" + std::to_string(operation.fAnyOperationsAborted ? 1 : 0)
                                        : ""),
                        tag);
        return false;
    }
    return !operation.fAnyOperationsAborted;
}

}  // namespace kelvane::platform
