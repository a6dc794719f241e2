#include "platform/process/system_commands.h"

#include <windows.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

std::string systemDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT len = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    if (len == 0 || len > MAX_PATH) return "C:\\Windows\\System32";
    return toUtf8(std::wstring_view(buffer, len));
}

}  // namespace

SystemCommand dnsFlushCommand() {
    // Full paths from the system folder: a bare "cmd.exe" or "ipconfig" is
    // looked up in the program's own and the current folder first, where
    // anyone could have placed a program of that name.
    std::string system = systemDirectory();
    return {system + "\\cmd.exe", {"/c", system + "\\ipconfig.exe", "/flushdns"}};
}

std::string regExeProgram() { return systemDirectory() + "\\reg.exe"; }

}  // namespace kelvane::platform
