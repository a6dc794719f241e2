#include "platform/system/known_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {

std::vector<KnownFolder> userKnownFolders() {
    struct Entry {
        const char* name;
        const KNOWNFOLDERID* id;
    };
    const Entry entries[] = {
        {"Documents", &FOLDERID_Documents}, {"Desktop", &FOLDERID_Desktop}, {"Pictures", &FOLDERID_Pictures},
        {"Videos", &FOLDERID_Videos},       {"Music", &FOLDERID_Music},
    };
    std::vector<KnownFolder> out;
    for (const auto& e : entries) {
        PWSTR path = nullptr;
        // KF_FLAG_DONT_VERIFY: a redirected folder on a share that is offline
        // right now is still the user's folder.
        if (SUCCEEDED(SHGetKnownFolderPath(*e.id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) {
            std::string text = toUtf8(path);
            if (!text.empty()) out.push_back({e.name, std::move(text)});
        }
        CoTaskMemFree(path);
    }
    return out;
}

std::optional<std::string> longPathName(std::string_view path) {
    std::wstring wide = toWide(path);
    if (wide.empty() || wide.find(L'~') == std::wstring::npos) return std::nullopt;
    // The part that exists expands; the rest (a file about to be created, or
    // already gone) is appended as written.
    std::wstring head = wide;
    std::wstring tail;
    while (!head.empty()) {
        DWORD need = GetLongPathNameW(head.c_str(), nullptr, 0);
        if (need > 0) {
            std::wstring buffer(need, L'\0');
            DWORD got = GetLongPathNameW(head.c_str(), buffer.data(), need);
            if (got > 0 && got < need) {
                buffer.resize(got);
                std::wstring full = buffer + tail;
                if (full == wide) return std::nullopt;
                return toUtf8(full);
            }
        }
        std::size_t cut = head.find_last_of(L"\\/");
        if (cut == std::wstring::npos || cut == 0) return std::nullopt;
        tail = head.substr(cut) + tail;
        head.resize(cut);
        if (head.size() == 2 && head[1] == L':') return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kelvane::platform
