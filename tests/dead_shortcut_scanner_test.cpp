/*
 * Checks which Start menu shortcuts are reported as dead, in what order they are inspected and how
 * each finding is worded. `Staged` replaces the shortcut resolver and the existence check with
 * lookups in memory and logs each call, while a fake file system supplies the menu folders. A test
 * stages links and targets, builds the scanner from them, scans, and then compares the emitted
 * items and often the call log. The last two tests cover the static helpers for path form and
 * default folders.
 */
#include "data/scanners/dead_shortcut_scanner.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "core/utils/path_text.h"
#include "data/repositories/installed_program_index.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "data/paths/windows_paths.h"
#include "support/scoped_env.h"
#include "support/words.h"

namespace kelvane {
namespace {
using platform::ShortcutInfo;

// A path directly below the root, with the separator of the platform the tests run on.
std::string top(const std::string& name) { return std::string(1, kPathSeparator) + name; }

// Shortcuts and targets staged in memory; records what was asked, in order.
struct Staged {
    // Three states: a link with info resolves, one holding nullopt resolves to nothing, and one
    // missing from the map makes the resolver throw.
    std::map<std::string, std::optional<ShortcutInfo>> links;
    std::set<std::string> existing;
    // Held in both callbacks, so `events` stays whole even if they are called from several
    // threads.
    std::mutex mutex;
    std::vector<std::string> events;  // "resolve <lnk>" and "exists <target>"

    // The callbacks capture `this`, so the `Staged` object must outlive the scanner. The tests
    // declare it first, which makes it the later one to be destroyed.
    DeadShortcutScanner scanner(test::FakeFileSystem& fs, std::vector<std::string> roots) {
        return DeadShortcutScanner(
            std::move(roots), fs,
            [this](const std::string& lnk) -> std::optional<ShortcutInfo> {
                std::lock_guard lock(mutex);
                events.push_back("resolve " + lnk);
                auto found = links.find(lnk);
                if (found == links.end()) throw std::runtime_error("unreadable");
                return found->second;
            },
            [this](const std::string& target) {
                std::lock_guard lock(mutex);
                events.push_back("exists " + target);
                // An exact text comparison: a target counts as existing only if the scanner asks
                // for it in the same spelling as was staged.
                return existing.contains(target);
            });
    }
};

std::vector<ResidueItem> scanAll(DeadShortcutScanner& scanner) {
    std::vector<ResidueItem> items;
    scanner.scan(InstalledProgramIndex({}), [&](const ResidueItem& item) { items.push_back(item); });
    return items;
}

// Each row that is not dead fails for a reason of its own: a network share, an unexpanded
// variable, an existing target, a bare drive, a relative path, no target at all, no info, or a
// file that is no .lnk. "Spaced.LNK" shows that the extension's case doesn't matter and that
// blanks around the target are trimmed.
TEST(DeadShortcutScanner, ReportsOnlyLocalTargetsThatAreGone) {
    test::FakeFileSystem fs;
    Staged staged;
    const std::string menu = top("menu");
    struct Case {
        const char* file;
        std::optional<ShortcutInfo> info;
        bool dead;
    };
    const Case cases[] = {
        {"Old Tool.lnk", ShortcutInfo{"D:\\Tools\\old.exe", "--fast", "D:\\Tools"}, true},
        {"Spaced.LNK", ShortcutInfo{"  C:/Gone/app.exe ", "", ""}, true},
        {"Share.lnk", ShortcutInfo{"\\\\server\\share\\app.exe", "", ""}, false},
        {"Env.lnk", ShortcutInfo{"%ProgramFiles%\\X\\x.exe", "", ""}, false},
        {"Folder.lnk", ShortcutInfo{"C:\\Existing", "", ""}, false},
        {"Drive.lnk", ShortcutInfo{"C:", "", ""}, false},
        {"Relative.lnk", ShortcutInfo{"app.exe", "", ""}, false},
        {"Shell object.lnk", ShortcutInfo{"", "", ""}, false},
        {"Unreadable.lnk", std::nullopt, false},
        {"Web.url", ShortcutInfo{"D:\\Gone.exe", "", ""}, false},
    };
    for (const auto& c : cases) {
        std::string path = joinPath(menu, c.file);
        fs.addFile(path, 1234);
        staged.links[path] = c.info;
    }
    // Listed in the folder but left out of `links`, which is what makes the resolver throw.
    fs.addFile(joinPath(menu, "Broken.lnk"), 10);  // resolving it throws
    staged.existing.insert("C:\\Existing");
    auto scanner = staged.scanner(fs, {menu});

    test::LogCapture log;
    auto items = scanAll(scanner);
    ASSERT_EQ(items.size(), 2u);
    const std::string old = joinPath(menu, "Old Tool.lnk");
    EXPECT_EQ(items[0].id, old);
    EXPECT_EQ(items[0].name, "Old Tool");
    EXPECT_EQ(items[0].path, old);
    // The size of the shortcut file itself, as staged above; the target is gone and has none.
    EXPECT_EQ(items[0].size, 1234);
    EXPECT_EQ(items[0].kind, ResidueKind::deadShortcut);
    EXPECT_EQ(items[0].confidence, ResidueConfidence::high);
    EXPECT_EQ(test::zh(items[0].reason), "目标不存在：D:\\Tools\\old.exe");
    // Working directory and arguments get a line only when they are set; the second item has
    // neither and shows just two lines.
    EXPECT_EQ(test::zh(items[0].evidence), (std::vector<std::string>{"快捷方式：" + old, "目标路径：D:\\Tools\\old.exe",
                                                                     "工作目录：D:\\Tools", "启动参数：--fast"}));
    EXPECT_EQ(items[0].identity, fs.identityOf(old));
    EXPECT_EQ(items[1].name, "Spaced");
    EXPECT_EQ(test::zh(items[1].evidence),
              (std::vector<std::string>{"快捷方式：" + joinPath(menu, "Spaced.LNK"), "目标路径：C:/Gone/app.exe"}));
    // One shortcut that throws is logged and passed over; the others are still reported.
    EXPECT_TRUE(log.contains("inspect " + joinPath(menu, "Broken.lnk") + " failed: unreadable", "DeadShortcut"));
    // The .url file is left out before resolving, not merely dropped from the results.
    for (const auto& event : staged.events) EXPECT_EQ(event.find("Web.url"), std::string::npos);
}

TEST(DeadShortcutScanner, InspectsInSlicesOfTwentyAndEmitsInDiscoveryOrder) {
    test::FakeFileSystem fs;
    Staged staged;
    const std::string user = top("user");
    const std::string common = top("common");
    std::vector<std::string> expected;
    // Every third of the first 30 goes into the subfolder, ten in all, so the order is also
    // checked across nested folders.
    for (int i = 0; i < 45; ++i) {
        // The first 30 in the per-user menu (some in a subfolder), the rest for all users.
        std::string dir = i < 30 ? (i % 3 == 0 ? joinPath(user, "Sub") : user) : common;
        std::string path = joinPath(dir, "s" + std::to_string(100 + i) + ".lnk");
        fs.addFile(path, i);
        staged.links[path] = ShortcutInfo{"C:\\t\\" + std::to_string(100 + i) + ".exe", "", ""};
    }
    // The absent root between the two real ones must not end the scan.
    auto scanner = staged.scanner(fs, {user, top("absent"), common});

    std::vector<ResidueItem> items;
    scanner.scan(InstalledProgramIndex({}), [&](const ResidueItem& item) {
        // Nothing is emitted before every shortcut was looked at.
        EXPECT_EQ(staged.events.size(), 90u);
        items.push_back(item);
    });
    ASSERT_EQ(items.size(), 45u);
    std::vector<std::string> resolved;
    // The order of the resolve calls serves as the discovery order; 8 is the length of "resolve ".
    for (const auto& event : staged.events) {
        if (event.starts_with("resolve ")) resolved.push_back(event.substr(8));
    }
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].path, resolved[i]);
    EXPECT_TRUE(items.front().path.starts_with(user));
    EXPECT_TRUE(items.back().path.starts_with(common));

    // Per slice: its 20 (then 20, then 5) reads, then its existence checks.
    std::size_t at = 0;
    // `at` runs on through the whole log: events 0-19 are reads and 20-39 checks, then 40-59 and
    // 60-79, and the last five of each fill 80-84 and 85-89.
    for (std::size_t slice : {20u, 20u, 5u}) {
        for (std::size_t i = 0; i < slice; ++i) EXPECT_TRUE(staged.events[at++].starts_with("resolve ")) << at;
        for (std::size_t i = 0; i < slice; ++i) EXPECT_TRUE(staged.events[at++].starts_with("exists ")) << at;
    }
}

TEST(DeadShortcutScanner, EmptyMenusResolveNothing) {
    test::FakeFileSystem fs;
    Staged staged;
    fs.addDir(top("menu"));
    // A file that is no shortcut, so the menu is not empty as a folder but still has nothing to
    // resolve.
    fs.addFile(joinPath(top("menu"), "notes.txt"), 3);
    auto scanner = staged.scanner(fs, {top("menu"), top("absent")});
    EXPECT_TRUE(scanAll(scanner).empty());
    EXPECT_TRUE(staged.events.empty());
}

TEST(DeadShortcutScanner, AbsoluteLocalMeansDriveLetterColonSeparator) {
    // "C:a" is relative to the current folder of drive C, so it is not absolute. The last row
    // shows that the letter must be a plain A to Z.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\a", true},  {"z:/a", true},        {"C:\\", true},          {"C:", false}, {"C:a", false},
        {"1:\\a", false}, {"\\\\srv\\a", false}, {"%APPDATA%\\a", false}, {"", false},   {"Ä:\\a", false},
    };
    for (auto [target, absolute] : cases) EXPECT_EQ(DeadShortcutScanner::isAbsoluteLocal(target), absolute) << target;
}

TEST(DeadShortcutScanner, DefaultRootsAreTheTwoStartMenus) {
    const std::string tail = WindowsPaths::join({"Microsoft", "Windows", "Start Menu", "Programs"});
    {
        // Scoped in a block of its own so that these values are gone before the second environment
        // is set up.
        test::ScopedEnv env{{"APPDATA", "A"}, {"ProgramData", "P"}};
        EXPECT_EQ(DeadShortcutScanner::defaultRoots(),
                  (std::vector<std::string>{joinPath("A", tail), joinPath("P", tail)}));
    }
    // An empty variable and an unset one both drop their root; joining the tail to nothing would
    // give a relative path.
    test::ScopedEnv env{{"APPDATA", ""}, {"ProgramData", std::nullopt}};
    EXPECT_TRUE(DeadShortcutScanner::defaultRoots().empty());
}

}  // namespace
}  // namespace kelvane
