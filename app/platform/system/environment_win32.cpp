#include "platform/system/environment.h"

#include <windows.h>

#include <vector>

#include "platform/system/wide_string.h"

namespace kelvane::platform {

std::optional<std::string> getEnv(std::string_view name) {
    std::wstring wname = toWide(name);
    SetLastError(ERROR_SUCCESS);
    DWORD needed = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (needed == 0) {
        // 0 with ERROR_SUCCESS is a variable that is set but empty.
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
    }
    std::vector<wchar_t> buffer(needed, L'\0');
    DWORD len = GetEnvironmentVariableW(wname.c_str(), buffer.data(), needed);
    if (len == 0 || len >= needed) return std::nullopt;
    return toUtf8(std::wstring_view(buffer.data(), len));
}

void setEnv(std::string_view name, const std::optional<std::string>& value) {
    std::wstring wname = toWide(name);
    if (value) {
        std::wstring wvalue = toWide(*value);
        SetEnvironmentVariableW(wname.c_str(), wvalue.c_str());
    } else {
        SetEnvironmentVariableW(wname.c_str(), nullptr);
    }
}

std::optional<std::string> executablePath() {
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD len = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (len == 0) return std::nullopt;
        if (len < buffer.size()) return toUtf8(std::wstring_view(buffer.data(), len));
        if (buffer.size() >= 32768) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

std::string tempDirectory() {
    wchar_t buffer[MAX_PATH + 2] = {};
    DWORD len = GetTempPathW(MAX_PATH + 1, buffer);
    if (len == 0 || len > MAX_PATH + 1) return "C:\\Windows\\Temp";
    std::wstring dir(buffer, len);
    while (dir.size() > 3 && (dir.back() == L'\\' || dir.back() == L'/')) dir.pop_back();
    return toUtf8(dir);
}

}  // namespace kelvane::platform
