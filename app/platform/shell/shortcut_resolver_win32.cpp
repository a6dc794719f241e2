#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <exception>
#include <string>

#include "core/utils/logger.h"
#include "platform/shell/com_ref.h"
#include "platform/shell/shortcut_resolver.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

const std::string kTag = "Shortcut";
constexpr int kBufferUnits = 520;

struct ResolveError {
    std::string text;
};

std::string hresultText(const char* call, HRESULT hr) {
    return std::string(call) + " hr=" + std::to_string(static_cast<long>(hr)) + " (" +
           win32ErrorMessage(static_cast<unsigned long>(hr)) + ")";
}

}  // namespace

std::optional<ShortcutInfo> ShortcutResolver::resolve(const std::string& lnkPath) noexcept {
    try {
        ComRef<IShellLinkW> link;
        HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_ALL, IID_IShellLinkW, link.put());
        if (FAILED(hr)) throw ResolveError{hresultText("CoCreateInstance(ShellLink)", hr)};
        ComRef<IPersistFile> file;
        hr = link->QueryInterface(IID_IPersistFile, file.put());
        if (FAILED(hr)) throw ResolveError{hresultText("QueryInterface(IPersistFile)", hr)};

        hr = file->Load(toWide(lnkPath).c_str(), STGM_READ);
        if (FAILED(hr)) {
            AppLogger::debug(
                "IPersistFile.Load failed hr=" + std::to_string(static_cast<long>(hr)) + " (" + lnkPath + ")", kTag);
            return std::nullopt;
        }

        std::wstring path(kBufferUnits, L'\0');
        std::wstring arguments(kBufferUnits, L'\0');
        std::wstring directory(kBufferUnits, L'\0');
        // SLGP_RAWPATH: the target as stored, %VARIABLES% unexpanded.
        HRESULT pathResult = link->GetPath(path.data(), kBufferUnits, nullptr, SLGP_RAWPATH);
        link->GetArguments(arguments.data(), kBufferUnits);
        link->GetWorkingDirectory(directory.data(), kBufferUnits);
        return ShortcutInfo{FAILED(pathResult) ? std::string() : toUtf8(path.c_str()), toUtf8(arguments.c_str()),
                            toUtf8(directory.c_str())};
    } catch (const ResolveError& e) {
        AppLogger::warn("resolve " + lnkPath + " failed: " + e.text + "\nShortcutResolver::resolve", kTag);
    } catch (const std::exception& e) {
        AppLogger::warn("resolve " + lnkPath + " failed: " + e.what() + "\nShortcutResolver::resolve", kTag);
    }
    return std::nullopt;
}

}  // namespace kelvane::platform
