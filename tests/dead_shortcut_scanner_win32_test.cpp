// Shortcuts saved by the shell itself (IShellLinkW under Wine) in the real
// Start menu, read back through COM by the scanner's default resolver.
#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "core/utils/path_text.h"
#include "data/repositories/installed_program_index.h"
#include "platform/shell/shortcut_resolver.h"
#include "platform/system/wide_string.h"
#include "data/scanners/dead_shortcut_scanner.h"
#include "data/services/residue_cleaner_service.h"
#include "support/words.h"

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

// What Windows keeps for a target typed as %VARIABLE%\...: a link whose
// stored path still holds the reference. Wine's SetPath turns such a target
// into a path below the working folder, so the file is written by hand: a
// header and a LinkInfo with the local base path, nothing else.
void saveRawTargetShortcut(const std::string& rawTarget, const std::string& path) {
    auto u32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string volume;
    u32(volume, 0x11);  // size
    u32(volume, DRIVE_FIXED);
    u32(volume, 0);     // serial
    u32(volume, 0x10);  // label offset
    volume += '\0';
    std::string info;
    const std::uint32_t baseOffset = 0x1C + static_cast<std::uint32_t>(volume.size());
    const std::uint32_t suffixOffset = baseOffset + static_cast<std::uint32_t>(rawTarget.size()) + 1;
    u32(info, suffixOffset + 1);  // LinkInfoSize
    u32(info, 0x1C);
    u32(info, 1);  // VolumeIDAndLocalBasePath
    u32(info, 0x1C);
    u32(info, baseOffset);
    u32(info, 0);
    u32(info, suffixOffset);
    info += volume + rawTarget + '\0' + '\0';
    std::string bytes;
    u32(bytes, 0x4C);
    const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    bytes.append(reinterpret_cast<const char*>(clsid), 16);
    u32(bytes, 0x02);  // HasLinkInfo
    u32(bytes, FILE_ATTRIBUTE_NORMAL);
    bytes.append(0x4C - bytes.size(), '\0');
    bytes[0x3C] = 1;  // SW_SHOWNORMAL
    bytes += info;
    u32(bytes, 0);  // terminal block
    std::ofstream(toFsPath(path), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own in the per-user Start menu, removed afterwards.
struct MenuFolder {
    std::string path;
    MenuFolder() {
        auto roots = DeadShortcutScanner::defaultRoots();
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
    });
    const std::string envLink = joinPath(menu.path, "Env App.lnk");
    saveRawTargetShortcut("%ProgramFiles%\\X\\x.exe", envLink);
    auto envInfo =
        platform::ShortcutResolver::runCoInitialized([&] { return platform::ShortcutResolver::resolve(envLink); });
    ASSERT_TRUE(envInfo);
    ASSERT_EQ(envInfo->targetPath, "%ProgramFiles%\\X\\x.exe");
    std::filesystem::remove(toFsPath(gone));

    DeadShortcutScanner scanner(DeadShortcutScanner::defaultRoots());
    std::vector<ResidueItem> ours;
    scanner.scan(InstalledProgramIndex({}), [&](const ResidueItem& item) {
        if (item.path.starts_with(menu.path)) ours.push_back(item);
    });
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0].path, dead);
    EXPECT_EQ(ours[0].name, "Gone App");
    EXPECT_EQ(ours[0].confidence, ResidueConfidence::high);
    EXPECT_EQ(test::zh(ours[0].reason), "目标不存在：" + gone);
    EXPECT_GT(ours[0].size, 0);
    EXPECT_TRUE(std::filesystem::exists(toFsPath(dead)));  // the scan touched nothing

    ResidueCleanReport report = ResidueCleanerService::clean(ours);
    EXPECT_EQ(report.itemsDeleted, 1);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(std::filesystem::exists(toFsPath(dead)));
}

}  // namespace
}  // namespace kelvane
