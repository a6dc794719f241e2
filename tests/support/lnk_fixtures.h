#pragma once

#include <string>
#include <vector>

#include "platform/shell/shortcut_resolver.h"

namespace kelvane::test {

// What each shortcut in tests/data/lnk holds. shortcut_resolver_win32_test.cpp
// writes the files (IShellLinkW::Save under Wine) from this table.
struct LnkFixture {
    std::string file;
    platform::ShortcutInfo stored;
    // Written by the shell's own Save alone; the others need a data block
    // Wine's shell32 can neither write nor read.
    bool savedByShell = true;
};

inline const std::vector<LnkFixture>& lnkFixtures() {
    static const std::vector<LnkFixture> fixtures = {
        {"notepad.lnk", {"C:\\windows\\notepad.exe", "/A \"C:\\My Files\\a.txt\"", "C:\\windows\\temp"}},
        // Wine keeps LinkInfo's target in the ANSI code page only, so the
        // non-ASCII text goes into the arguments and working directory.
        {"unicode.lnk", {"C:\\windows\\system32\\cmd.exe", "/k echo 你好", "C:\\程序"}},
        // A shell object (the Control Panel) has no file-system path.
        {"control_panel.lnk", {"", "/page:display", ""}},
        // Saved with the expanded target, plus the environment-variables block
        // that Windows' Save adds for a target written with %VARIABLES%.
        {"env_target.lnk", {"%ProgramFiles%\\App\\app.exe", "--start", ""}, false},
    };
    return fixtures;
}

}  // namespace kelvane::test
