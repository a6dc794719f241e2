// The checked-in shortcuts (saved by the shell) read by the stand-in
// resolver. Their Windows targets never exist on Linux.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/utils/path_text.h"
#include "data/repositories/installed_program_index.h"
#include "data/scanners/dead_shortcut_scanner.h"
#include "support/temp_dir.h"
#include "support/test_data.h"

namespace kelvane {
namespace {

TEST(DeadShortcutScannerPosix, StandInShortcutsToMissingLocalTargetsAreDead) {
    test::TempDir menu;
    const std::string apps = menu.makeDir("Apps");
    for (const char* file : {"notepad.lnk", "unicode.lnk", "control_panel.lnk", "env_target.lnk"}) {
        std::filesystem::copy_file(toFsPath(test::testDataPath(std::string("lnk/") + file)),
                                   toFsPath(joinPath(apps, file)));
    }
    DeadShortcutScanner scanner({menu.path()});
    std::vector<std::string> names;
    scanner.scan(InstalledProgramIndex({}), [&](const ResidueItem& item) { names.push_back(item.name); });
    std::sort(names.begin(), names.end());
    // The shell object and the %ProgramFiles% target are never dead.
    EXPECT_EQ(names, (std::vector<std::string>{"notepad", "unicode"}));
}

}  // namespace
}  // namespace kelvane
