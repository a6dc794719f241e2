#include <windows.h>
#include <shellapi.h>

#include "platform/shell/shell_execute.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {

std::int64_t shellExecuteOpen(const std::string& file, const std::optional<std::string>& arguments) {
    std::wstring wideFile = toWide(file);
    if (wideFile.empty()) return ERROR_FILE_NOT_FOUND;
    std::wstring wideArguments = arguments ? toWide(*arguments) : std::wstring();
    HINSTANCE result = ShellExecuteW(nullptr, L"open", wideFile.c_str(), arguments ? wideArguments.c_str() : nullptr,
                                     nullptr, SW_SHOWNORMAL);
    return static_cast<std::int64_t>(reinterpret_cast<INT_PTR>(result));
}

}  // namespace kelvane::platform
