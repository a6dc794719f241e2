// Shortcuts made by the shell itself: IShellLinkW::Save under Wine writes
// them, ShortcutResolver reads them back through COM. With the environment
// variable KELVANE_LNK_FIXTURE_DIR set (a Windows path), the test also copies
// each shortcut into that folder; that is how tests/data/lnk/*.lnk were
// produced (see support/lnk_fixtures.h).
#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/utils/path_text.h"
#include "platform/system/environment.h"
#include "platform/shell/shortcut_resolver.h"
#include "platform/system/wide_string.h"
#include "support/lnk_fixtures.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {
using platform::ShortcutInfo;
using platform::ShortcutResolver;
using platform::toWide;

void save(const ShortcutInfo& link, const std::string& path) {
    IShellLinkW* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink)))) {
        throw std::runtime_error("no ShellLink");
    }
    if (link.targetPath.empty()) {
        PIDLIST_ABSOLUTE controls = nullptr;
        SHGetSpecialFolderLocation(nullptr, CSIDL_CONTROLS, &controls);
        shellLink->SetIDList(controls);
        CoTaskMemFree(controls);
    } else {
        shellLink->SetPath(toWide(link.targetPath).c_str());
    }
    shellLink->SetArguments(toWide(link.arguments).c_str());
    shellLink->SetWorkingDirectory(toWide(link.workingDirectory).c_str());
    IPersistFile* file = nullptr;
    shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    HRESULT hr = file->Save(toWide(path).c_str(), TRUE);
    file->Release();
    shellLink->Release();
    if (FAILED(hr)) throw std::runtime_error("Save failed for " + path);
}

// What Windows' Save writes for a target given as %VARIABLE%\...: the link
// to the expanded path plus an EXP_SZ_LINK block with the raw text and the
// SLDF_HAS_EXP_SZ flag. Wine's IShellLinkDataList::AddDataBlock is not
// implemented, so the block is added to the saved file here.
void addEnvironmentBlock(const std::string& path, const std::string& rawTarget) {
    std::string bytes = test::readBytes(path);
    ASSERT_GE(bytes.size(), 0x4Cu + 4);
    ASSERT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));  // terminal block
    bytes[0x15] = static_cast<char>(bytes[0x15] | (SLDF_HAS_EXP_SZ >> 8));
    EXP_SZ_LINK block{};
    block.cbSize = sizeof block;
    block.dwSignature = EXP_SZ_LINK_SIG;
    std::wstring wide = toWide(rawTarget);
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, block.szTarget, MAX_PATH, nullptr, nullptr);
    wcsncpy(block.swzTarget, wide.c_str(), MAX_PATH - 1);
    bytes.insert(bytes.size() - 4, reinterpret_cast<const char*>(&block), sizeof block);
    std::ofstream(toFsPath(path), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ShortcutResolverWindows, ShortcutsSavedByTheShellResolveToWhatWasStored) {
    test::TempDir dir;
    auto fixtureDir = platform::getEnv("KELVANE_LNK_FIXTURE_DIR");
    ShortcutResolver::runCoInitialized([&] {
        for (const auto& fixture : test::lnkFixtures()) {
            std::string path = dir.join(fixture.file);
            if (fixture.savedByShell) {
                save(fixture.stored, path);
            } else {
                ShortcutInfo expanded = fixture.stored;
                expanded.targetPath = "C:\\Program Files\\App\\app.exe";
                save(expanded, path);
                addEnvironmentBlock(path, fixture.stored.targetPath);
            }
            if (fixtureDir) {
                std::filesystem::copy_file(toFsPath(path), toFsPath(joinPath(*fixtureDir, fixture.file)),
                                           std::filesystem::copy_options::overwrite_existing);
            }
            // Wine's shell32 ignores the environment block on reading and
            // answers the expanded path, so only the reader checks that file.
            if (!fixture.savedByShell) continue;
            auto info = ShortcutResolver::resolve(path);
            ASSERT_TRUE(info) << fixture.file;
            EXPECT_EQ(*info, fixture.stored) << fixture.file << ": " << info->targetPath << " | " << info->arguments
                                             << " | " << info->workingDirectory;
        }
    });
}

TEST(ShortcutResolverWindows, CoInitializationIsBalancedEvenWhenTheBodyThrows) {
    EXPECT_THROW(ShortcutResolver::runCoInitialized([]() -> int { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // S_OK again means nothing was left initialised on this thread.
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    EXPECT_EQ(hr, S_OK);
    // Nested inside a caller's own initialisation, it undoes only its own.
    EXPECT_EQ(ShortcutResolver::runCoInitialized([] { return 7; }), 7);
    CoUninitialize();
    hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    EXPECT_EQ(hr, S_OK);
    CoUninitialize();
}

TEST(ShortcutResolverWindows, ThreadInAnotherApartmentModelIsLeftAsItWas) {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
        platform::ComApartment apartment;
        EXPECT_FALSE(apartment.owned());  // RPC_E_CHANGED_MODE
    }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);  // still initialised
    CoUninitialize();
    CoUninitialize();
}

}  // namespace
}  // namespace kelvane
