// Kelvane's own data directory, registry backups and key: never offered by a
// scan, never taken by a removal.
#include "data/policy/own_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/repositories/installed_program_index.h"
#include "data/scanners/dead_shortcut_scanner.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/scanners/filesystem_residue_scanner.h"
#include "data/scanners/large_file_scanner.h"
#include "data/scanners/registry_residue_scanner.h"
#include "data/scanners/temp_files_scanner.h"
#include "data/services/residue_cleaner_service.h"
#include "platform/registry/reg_key.h"
#include "support/dir_link.h"
#include "support/fake_process_runner.h"
#include "support/log_capture.h"
#include "support/registry_sandbox.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;

bool exists(const std::string& path) { return fs::exists(toFsPath(path)); }

// Installed mode under a roaming folder of its own: the data directory with
// its settings, hash cache and one clean's backups, beside a real leftover.
class OwnDataTest : public ::testing::Test {
protected:
    // The variables lead into tmp before AppPaths is reset, so the data directory comes out as
    // roaming/Kelvane. The list is evaluated in order: temp is made for TEMP and then just named
    // again for TMP and TMPDIR.
    OwnDataTest()
        : env({{"APPDATA", tmp.makeDir("roaming")},
               {"USERPROFILE", tmp.makeDir("Users/me")},
               {"TEMP", tmp.makeDir("temp")},
               {"TMP", tmp.join("temp")},
               {"TMPDIR", tmp.join("temp")},
               {"SystemRoot", tmp.join("no-windows")}}) {
        AppPaths::resetForTesting(std::nullopt);
        dataDir = tmp.join("roaming/Kelvane");
        settings = tmp.writeText("roaming/Kelvane/settings.json", "{}");
        // The hash cache, the backup and the leftover hold the same 64 bytes, so a duplicate
        // search that walked into the data directory would group them together.
        hashCache = tmp.writeFile("roaming/Kelvane/hash-cache.bin", 64, 'c');
        session = tmp.makeDir("roaming/Kelvane/backups/20240101-000000");
        backup = tmp.writeFile("roaming/Kelvane/backups/20240101-000000/HKCU_SOFTWARE_Acme.reg", 64, 'c');
        leftover = tmp.writeFile("roaming/Leftover/a.ini", 64, 'c');
    }
    ~OwnDataTest() override { AppPaths::resetForTesting(); }

    // tmp has to stay declared before env: members are built in this order, and env's initialiser
    // already makes folders through tmp.
    test::TempDir tmp;
    test::ScopedEnv env;
    test::LogCapture log;
    std::string dataDir, settings, hashCache, session, backup, leftover;
};

TEST_F(OwnDataTest, HoldsItsFoldersWhatLiesInThemAndWhatHoldsThem) {
    // A path is held when it is an own folder, lies in one or contains one. Letter case does not
    // count, ".." is resolved before comparing, and whole names are compared, so Kelvane2 is not
    // taken for Kelvane.
    const struct {
        std::string path;
        bool held;
    } cases[] = {
        {dataDir, true},
        {settings, true},
        {session, true},
        {backup, true},
        {tmp.join("roaming"), true},  // %APPDATA% itself: removing it removes the data
        {tmp.path(), true},
        {tmp.join("roaming/KELVANE/Settings.json"), true},
        {tmp.join("roaming/Leftover/../Kelvane"), true},
        {tmp.join("roaming/Kelvane2"), false},
        {tmp.join("roaming/Leftover"), false},
        {tmp.join("roaming/Kelvane/../Leftover"), false},
        {tmp.join("temp"), false},
    };
    OwnData own;
    for (const auto& c : cases) EXPECT_EQ(own.holds(c.path), c.held) << c.path;

    // Without %APPDATA% the backups go below the temporary folder and the
    // data beside the profile.
    test::ScopedEnv noAppData("APPDATA", "");
    // Built after the variable has changed and without another reset of AppPaths, so the answers
    // below must follow the environment of the moment.
    OwnData fallback;
    EXPECT_TRUE(fallback.holds(tmp.join("temp/Kelvane/backups/20240101-000000")));
    // The own folder here is temp/Kelvane/backups. Its parent is held because it contains it,
    // while a neighbour such as temp/Kelvane/other is not.
    EXPECT_TRUE(fallback.holds(tmp.join("temp/Kelvane")));
    EXPECT_FALSE(fallback.holds(tmp.join("temp/Kelvane/other")));
    EXPECT_TRUE(fallback.holds(tmp.join("Users/me/.kelvane")));
    EXPECT_FALSE(fallback.holds(dataDir));
}

TEST_F(OwnDataTest, PortableDataBesideTheProgramIsItsOwn) {
    tmp.writeText("Tools/Kelvane/portable.flag", "");
    // With the flag beside the program, the data directory becomes the data folder there.
    // roaming/Kelvane then counts just for its backups, so settings, which lies next to them, is
    // no longer held.
    AppPaths::resetForTesting(tmp.join("Tools/Kelvane"));
    OwnData own;
    EXPECT_TRUE(own.holds(tmp.join("Tools/Kelvane/data/settings.json")));
    EXPECT_TRUE(own.holds(tmp.join("Tools")));
    EXPECT_TRUE(own.holds(session));  // the backups stay under %APPDATA%
    EXPECT_FALSE(own.holds(settings));
}

TEST(OwnData, HoldsItsKeyKeysBelowItAndKeysAboveIt) {
    // Letter case, either kind of slash, doubled or trailing ones, spaces around the key and the
    // long root name make no difference. Parents count because deleting one takes the key along.
    // Another root or a longer name, as in KelvaneTest-1, does not match.
    const struct {
        const char* key;
        bool held;
    } cases[] = {
        {"HKCU\\Software\\Kelvane", true},
        {"HKCU\\SOFTWARE\\Kelvane\\Kelvane", true},
        {"hkcu/software/kelvane/", true},
        {" HKEY_CURRENT_USER\\Software\\\\Kelvane ", true},
        {"HKCU\\Software", true},
        {"HKCU", true},
        {"HKCU\\Software\\KelvaneTest-1", false},
        {"HKCU\\Software\\Acme\\Kelvane", false},
        {"HKLM\\SOFTWARE\\Kelvane", false},
        {"HKLM\\SOFTWARE\\Wow6432Node\\Kelvane", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OwnData::holdsKey(c.key), c.held) << c.key;
}

// HKCU\Software\Kelvane in the installed registry (real under Wine, the
// stand-in on Linux) while alive, with a value below it as the window writes.
class OwnKey {
public:
    // Asked before the sandbox is made below the key, because making it brings the key into being,
    // and the answer decides what the destructor removes.
    OwnKey() : _existed(RegKey::open(RegRoot::hkcu, "Software\\Kelvane", RegView::v64).has_value()) {
        _box.emplace(RegRoot::hkcu, "Software\\Kelvane");
        _box->setString("", "theme", "dark");
    }
    ~OwnKey() {
        // The sandbox goes first, while its parent still exists. The Kelvane key itself is deleted
        // only if it was not there before, so settings stored earlier stay.
        _box.reset();
        if (_existed) return;
        if (auto software = RegKey::open(RegRoot::hkcu, "Software", RegView::v64, true)) {
            software->deleteSubTree("Kelvane");
        }
    }
    OwnKey(const OwnKey&) = delete;
    OwnKey& operator=(const OwnKey&) = delete;

    std::string childPath() const { return "HKCU\\SOFTWARE\\Kelvane\\" + _box->subPath().substr(17); }

private:
    bool _existed;
    std::optional<test::RegistrySandbox> _box;
};

TEST_F(OwnDataTest, ResidueScansListNoneOfItAndTheCleanerRefusesIt) {
    OwnKey ownKey;
    test::RegistrySandbox leftoverKey(RegRoot::hkcu);
    const std::string shortcut = tmp.writeFile("roaming/Kelvane/Kelvane.lnk", 10);
    const std::string deadShortcut = tmp.writeFile("roaming/Leftover/Gone.lnk", 10);
    const InstalledProgramIndex index({});

    std::vector<ResidueItem> items;
    auto collect = [&](const ResidueItem& item) { items.push_back(item); };
    // The first root offers Kelvane and Leftover as candidates, the second one roaming itself. The
    // index is empty, so no folder can be passed over as belonging to an installed program.
    FilesystemResidueScanner({tmp.join("roaming"), tmp.path()}).scan(index, collect);
    RegistryResidueScanner().scan(index, collect);
    DeadShortcutScanner(
        {tmp.join("roaming")}, platform::realFileSystem(),
        [](const std::string&) {
            // Every shortcut gets this target, whatever its file holds, so Kelvane.lnk looks as
            // dead as Gone.lnk and has to be kept out for where it lies.
            return platform::ShortcutInfo{"C:\\Gone\\tool.exe", "", ""};
        },
        [](const std::string&) { return false; })
        .scan(index, collect);

    std::vector<std::string> paths;
    for (const ResidueItem& item : items) paths.push_back(item.path);
    auto listed = [&](const std::string& path) { return std::find(paths.begin(), paths.end(), path) != paths.end(); };
    // These three show that each scanner did find something; without them the checks for absence
    // below would pass on an empty list.
    EXPECT_TRUE(listed(tmp.join("roaming/Leftover")));
    EXPECT_TRUE(listed("HKCU\\SOFTWARE\\" + leftoverKey.subPath().substr(9)));
    EXPECT_TRUE(listed(deadShortcut));
    for (const std::string& path : paths) {
        EXPECT_FALSE(OwnData().holds(path) || OwnData::holdsKey(path)) << path;
    }
    EXPECT_FALSE(listed("HKCU\\SOFTWARE\\Kelvane"));
    EXPECT_FALSE(listed(tmp.join("roaming")));  // below the second root, holding the data

    // Makes by hand the items a scan would not list, since the cleaner has to refuse them itself
    // and not rely on the scanners.
    auto item = [](ResidueKind kind, const std::string& path) {
        return ResidueItem{path, "x", path, 1, kind, ResidueConfidence::high, {"r"}, {{"e"}}};
    };
    test::FakeProcessRunner regExe;
    ResidueCleanReport report = ResidueCleanerService::clean(
        {item(ResidueKind::fileDir, dataDir), item(ResidueKind::fileDir, session),
         item(ResidueKind::fileDir, tmp.join("roaming")), item(ResidueKind::deadShortcut, shortcut),
         item(ResidueKind::registryKey, "HKCU\\SOFTWARE\\Kelvane"), item(ResidueKind::registryKey, ownKey.childPath())},
        regExe);
    const RemovalOutcome ours = RemovalOutcome::ownData;
    // Both totals stay 0, and the refusals come back in the order given, with the folder above the
    // data among them. The whole report is compared, so an extra entry would fail too.
    EXPECT_EQ(report, (ResidueCleanReport{{0,
                                           0,
                                           {{dataDir, ours, ""},
                                            {session, ours, ""},
                                            {tmp.join("roaming"), ours, ""},
                                            {shortcut, ours, ""},
                                            {"HKCU\\SOFTWARE\\Kelvane", ours, ""},
                                            {ownKey.childPath(), ours, ""}}},
                                          std::nullopt}));
    EXPECT_TRUE(regExe.runs.empty());
    for (const std::string& path : {settings, hashCache, backup, shortcut}) EXPECT_TRUE(exists(path)) << path;
    // No backup session was opened for keys that were never going to go.
    const auto sessions = fs::directory_iterator(toFsPath(tmp.join("roaming/Kelvane/backups")));
    EXPECT_EQ(std::distance(fs::begin(sessions), fs::end(sessions)), 1);
    EXPECT_TRUE(RegKey::open(RegRoot::hkcu, "Software\\Kelvane", RegView::v64));
}

TEST_F(OwnDataTest, FileSearchesAndJunkWalksGoAroundIt) {
    const std::string copy = tmp.writeFile("roaming/Leftover/copy.bin", 64, 'c');

    std::vector<std::string> large;
    // A minimum of 1 byte lets even the 2-byte settings.json qualify, so own files are missing for
    // where they lie and not for their size. The results are sorted to make the comparison
    // independent of the walk's order.
    LargeFileScanner(1, {}).scan(tmp.path(), [&](const LargeFileItem& item) { large.push_back(item.path); });
    std::sort(large.begin(), large.end());
    EXPECT_EQ(large, (std::vector<std::string>{leftover, copy}));

    std::vector<DuplicateGroup> groups;
    DuplicateFileScanner(1, DuplicateFileScanner::kDefaultMaxFiles)
        .scan(
            {tmp.path()}, [](const DuplicateScanProgress&) {}, [&](const DuplicateGroup& g) { groups.push_back(g); });
    ASSERT_EQ(groups.size(), 1u);
    std::sort(groups[0].paths.begin(), groups[0].paths.end());
    // The hash cache and the backup have the same bytes as these two, so the group would hold four
    // paths if the walk entered the data directory.
    EXPECT_EQ(groups[0].paths, (std::vector<std::string>{leftover, copy}));

    // Without %APPDATA% the backups land in the temporary folder, which is a
    // junk root.
    test::ScopedEnv noAppData("APPDATA", "");
    const std::string junk = tmp.writeFile("temp/setup.tmp", 5);
    tmp.writeFile("temp/Kelvane/backups/20240101-000000/HKCU_SOFTWARE_Acme.reg", 5);
    std::vector<std::string> temp;
    EXPECT_EQ(TempFilesScanner({tmp.join("temp")}).scan([&](const JunkItem& item) { temp.push_back(item.path); }),
              std::nullopt);
    EXPECT_EQ(temp, (std::vector<std::string>{junk}));
    // Walked from inside, nothing of it is offered either.
    temp.clear();
    TempFilesScanner({tmp.join("temp/Kelvane/backups")}).scan([&](const JunkItem& item) { temp.push_back(item.path); });
    EXPECT_TRUE(temp.empty());
}

// Reached through a link the names do not show: the roaming folder is the
// link's target.
TEST_F(OwnDataTest, JudgesWhereALinkReallyLeads) {
    test::DirLink link;
    if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
    const std::string canary = link.canaryDir();
    // The roaming folder is now the link's target, so the own data has a real path there and a
    // second one through case/sub, which names neither.
    test::ScopedEnv linkedAppData("APPDATA", canary);
    const std::string own = joinPath(canary, "Kelvane");
    std::error_code ec;
    fs::create_directories(toFsPath(joinPath(own, "backups")), ec);
    ASSERT_FALSE(ec) << ec.message();
    const std::string file = joinPath(own, "hash-cache.bin");
    fs::copy_file(toFsPath(hashCache), toFsPath(file), ec);
    // A neighbour of the own folder with the same bytes, to show that being reached through the
    // link does not by itself make a file held.
    const std::string other = joinPath(canary, "kelvane-own-data-test.bin");
    fs::copy_file(toFsPath(hashCache), toFsPath(other), ec);

    tmp.makeDir("case");
    const std::string root = tmp.join("case/sub");
    ASSERT_TRUE(link.placeAt(root));
    OwnData data;
    // The answers are kept in variables so that the link and the copied files are gone before the
    // expectations below run.
    const bool holdsLink = data.holds(root);
    const bool holdsBelow = data.holds(joinPath(root, "Kelvane"));
    const bool holdsOther = data.holds(joinPath(root, "kelvane-own-data-test.bin"));
    std::vector<std::string> large;
    LargeFileScanner(1, {}).scan(root, [&](const LargeFileItem& item) { large.push_back(item.path); });
    link.takeBack();
    fs::remove_all(toFsPath(own), ec);
    fs::remove(toFsPath(other), ec);

    // The link leads to the folder that contains Kelvane, so it is held just as %APPDATA% itself
    // is.
    EXPECT_TRUE(holdsLink);
    EXPECT_TRUE(holdsBelow);
    EXPECT_FALSE(holdsOther);
    // Finding the neighbour proves that the search did walk through the link, so the hash cache is
    // missing because it was left out, not because nothing was read.
    EXPECT_NE(std::find(large.begin(), large.end(), joinPath(root, "kelvane-own-data-test.bin")), large.end());
    EXPECT_EQ(std::find(large.begin(), large.end(), joinPath(joinPath(root, "Kelvane"), "hash-cache.bin")),
              large.end());
}

}  // namespace
}  // namespace kelvane
