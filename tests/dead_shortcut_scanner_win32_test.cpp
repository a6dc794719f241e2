// Shortcuts saved by the shell itself (IShellLinkW under Wine) in the real
// Start menu, read back through COM by the scanner's default resolver.
#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/utils/path_text.h"
#include "data/platform/installed_program_index.h"
#include "data/platform/shortcut_resolver.h"
#include "data/platform/wide_string.h"
#include "data/scanners/dead_shortcut_scanner.h"
#include "data/services/residue_cleaner_service.h"

namespace kelvane {
namespace {
using platform::toWide;

void saveShortcut(const std::string& target, const std::string& path) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        throw std::runtime_error("no ShellLink");
    }
    link->SetPath(toWide(target).c_str());
    IPersistFile* file = nullptr;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    HRESULT hr = file->Save(toWide(path).c_str(), TRUE);
    file->Release();
    link->Release();
    if (FAILED(hr)) throw std::runtime_error("Save failed for " + path);
}

// A folder of its own in the per-user Start menu, removed afterwards.
struct MenuFolder {
    std::string path;
    MenuFolder() {
        auto roots = DeadShortcutScanner::_defaultRoots();
        if (roots.empty()) throw std::runtime_error("no Start menu");
        path = joinPath(roots.front(), "Kelvane Test " + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(toFsPath(path));
    }
    ~MenuFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(toFsPath(path), ignored);
    }
};

TEST(DeadShortcutScannerWindows, ReportsTheShortcutWhoseTargetWasDeletedOnly) {
    MenuFolder menu;
    const std::string targets = joinPath(menu.path, "targets");
    std::filesystem::create_directories(toFsPath(targets));
    const std::string gone = joinPath(targets, "gone.exe");
    const std::string alive = joinPath(targets, "alive.exe");
    std::ofstream(toFsPath(gone)) << "x";
    std::ofstream(toFsPath(alive)) << "x";
    const std::string dead = joinPath(menu.path, "Gone App.lnk");
    platform::ShortcutResolver::runCoInitialized([&] {
        saveShortcut(gone, dead);
        saveShortcut(alive, joinPath(menu.path, "Alive App.lnk"));
        saveShortcut("%ProgramFiles%\\X\\x.exe", joinPath(menu.path, "Env App.lnk"));
    });
    std::filesystem::remove(toFsPath(gone));

    DeadShortcutScanner scanner(DeadShortcutScanner::_defaultRoots());
    std::vector<ResidueItem> ours;
    scanner.scan(InstalledProgramIndex({}), [&](const ResidueItem& item) {
        if (item.path.starts_with(menu.path)) ours.push_back(item);
    });
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0].path, dead);
    EXPECT_EQ(ours[0].name, "Gone App");
    EXPECT_EQ(ours[0].confidence, ResidueConfidence::high);
    EXPECT_EQ(ours[0].reason, "目标不存在：" + gone);
    EXPECT_GT(ours[0].size, 0);
    EXPECT_TRUE(std::filesystem::exists(toFsPath(dead)));  // the scan touched nothing

    ResidueCleanReport report = ResidueCleanerService::clean(ours);
    EXPECT_EQ(report.itemsDeleted, 1);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(std::filesystem::exists(toFsPath(dead)));
}

}  // namespace
}  // namespace kelvane
