// Known-folder redirection under Wine: the real shell answers from the
// registry's "User Shell Folders", as it does for a folder moved by policy
// or a sync tool on Windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>

#include "core/utils/path_text.h"
#include "data/policy/safety_guard.h"
#include "platform/system/known_folders.h"
#include "platform/system/wide_string.h"
#include "data/services/cleaner_service.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

constexpr const wchar_t* kShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Points one "User Shell Folders" value elsewhere and puts the old value back.
class ScopedShellFolder {
public:
    // Saves the current value before overwriting it. The first query asks only for type and size,
    // the second fills a buffer of that size.
    ScopedShellFolder(const wchar_t* value, const std::wstring& path) : _value(value) {
        RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &_key, nullptr);
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(_key, _value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            // The registry counts bytes, not characters, so the size is divided. A terminator
            // stored with the value stays inside the string, which is why the destructor writes
            // size() with no extra character.
            std::wstring old(size / sizeof(wchar_t), L'\0');
            RegQueryValueExW(_key, _value, nullptr, &type, reinterpret_cast<BYTE*>(old.data()), &size);
            _old = old;
            _oldType = type;
        }
        // Here c_str() supplies the terminator, and the + 1 counts it in the stored size.
        RegSetValueExW(_key, _value, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                       static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    // An empty _old means the value did not exist before, so it is deleted rather than written
    // back as an empty string.
    ~ScopedShellFolder() {
        if (_old) {
            RegSetValueExW(_key, _value, 0, _oldType, reinterpret_cast<const BYTE*>(_old->data()),
                           static_cast<DWORD>(_old->size() * sizeof(wchar_t)));
        } else {
            RegDeleteValueW(_key, _value);
        }
        RegCloseKey(_key);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const wchar_t* _value;
    HKEY _key = nullptr;
    std::optional<std::wstring> _old;
    DWORD _oldType = REG_EXPAND_SZ;
};

TEST(SafetyGuardWin32, DocumentsRedirectedThroughTheRegistryAreProtected) {
    test::TempDir tmp;
    std::string docs = tmp.makeDir("Redirected Docs");
    std::string file = tmp.writeFile("Redirected Docs\\report.txt", 5);
    std::string beside = tmp.writeFile("Other\\junk.tmp", 3);
    // "Personal" is the registry's name for Documents. Declared after tmp, redirect is destroyed
    // first, so the registry is restored before the folder object goes.
    ScopedShellFolder redirect(L"Personal", platform::toWide(docs));

    bool listed = false;
    for (const auto& folder : platform::userKnownFolders()) {
        if (folder.name == "Documents")
            listed = _wcsicmp(platform::toWide(folder.path).c_str(), platform::toWide(docs).c_str()) == 0;
    }
    // Without this stop, a redirect the shell ignored would show up below as a failure of the
    // guard.
    ASSERT_TRUE(listed) << "the shell did not report the redirected Documents";

    // Both files go in one call, to show that a refused item does not keep the next one from being
    // deleted.
    CleanReport report = CleanerService().deleteItems({{file, 5, false, false, {}}, {beside, 3, false, false, {}}});
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].path, file);
    EXPECT_EQ(report.failures[0].outcome, RemovalOutcome::protectedPath);
    EXPECT_TRUE(std::filesystem::exists(toFsPath(file)));
    EXPECT_FALSE(std::filesystem::exists(toFsPath(beside)));
    EXPECT_FALSE(SafetyGuard::isSafeToDelete(docs));
}

TEST(SafetyGuardWin32, ExistingShortNamesAreCheckedInTheirLongForm) {
    test::TempDir tmp;
    std::string dir = tmp.makeDir("Long Folder Name For Short");
    wchar_t shortPath[MAX_PATH] = {};
    DWORD n = GetShortPathNameW(platform::toWide(dir).c_str(), shortPath, MAX_PATH);
    // On success the call returns the length without the terminator; 0 means failure, and MAX_PATH
    // or more means the buffer was too small.
    if (n == 0 || n >= MAX_PATH || platform::toUtf8(shortPath) == dir) {
        GTEST_SKIP() << "this file system keeps no short names";
    }
    // new.txt does not exist, so the existing folder must be expanded and the missing last part
    // carried over unchanged.
    auto longForm = platform::longPathName(platform::toUtf8(shortPath) + "\\new.txt");
    ASSERT_TRUE(longForm.has_value());
    EXPECT_EQ(*longForm, dir + "\\new.txt");
}

}  // namespace
}  // namespace kelvane
