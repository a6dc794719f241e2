// Removals undone from the history, on the installed registry, reg.exe and
// Recycle Bin: the real ones under Wine; the in-memory registry, the
// in-process reg.exe and the freedesktop.org Trash on Linux.
#include "data/services/restore_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stop_token>

#include "core/i18n/app_localizations.h"
#include "core/utils/path_text.h"
#include "core/utils/utf16_text.h"
#include "data/scanners/startup_item_scanner.h"
#include "data/services/residue_cleaner_service.h"
#include "data/services/startup_cleaner_service.h"
#include "platform/registry/reg_key.h"
#include "support/dir_link.h"
#include "support/fake_process_runner.h"
#include "support/registry_sandbox.h"
#include "support/run_values.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
using platform::RegKey;
using platform::RegRoot;
using platform::RegView;

// Each test gets its own history file, installed as the current history so that the cleaning
// services record into it without being handed it. The destructor installs nullptr, so later tests
// do not write to a file that is gone.
class RestoreServiceTest : public ::testing::Test {
protected:
    RestoreServiceTest() : history(std::make_shared<RemovalHistory>(dir.join("history.jsonl"))) {
        RemovalHistory::install(history);
    }
    ~RestoreServiceTest() override { RemovalHistory::install(nullptr); }

    // The run id of the newest entry, or an empty string while nothing has been recorded. Call it
    // right after the removal it is meant for, since a later removal changes the answer.
    std::string lastRun() const {
        auto log = history->read();
        return log.entries.empty() ? std::string() : log.entries.back().run;
    }
    // Takes run ids or item ids and gives the outcomes in the order the service returns them. With
    // no runner or bin passed, the service works on the installed ones.
    std::vector<RestoreOutcome> restore(const std::vector<std::string>& ids) {
        std::vector<RestoreOutcome> outcomes;
        for (const RestoreResult& r : RestoreService(history).restore(ids)) outcomes.push_back(r.outcome);
        return outcomes;
    }

    // Must stay above history, whose initialiser asks it for a path: members are set up in the
    // order of declaration.
    test::TempDir dir;
    std::shared_ptr<RemovalHistory> history;
};

std::string residuePath(const test::RegistrySandbox& sandbox) {
    return "HKCU\\SOFTWARE\\" + sandbox.subPath().substr(sandbox.subPath().find('\\') + 1);
}

// Binary mode keeps the bytes as they are, with no line-end translation on Windows.
std::string slurp(const std::string& path) {
    std::ifstream in(toFsPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(RestoreServiceTest, AResidueKeyComesBackWithItsValuesOnlyWhileNoKeyStandsThere) {
    test::RegistrySandbox leftover(RegRoot::hkcu);
    leftover.setString("", "Path", "C:\\Old Tool");
    leftover.setDword("Settings", "Runs", 3);
    test::TempDir appData;
    test::ScopedEnv env{{"APPDATA", appData.path()}};
    ResidueItem item;
    item.id = item.path = residuePath(leftover);
    item.kind = ResidueKind::registryKey;
    item.size = 64;
    ASSERT_EQ(ResidueCleanerService::clean({item}).itemsDeleted, 1);
    // Without this check the restore below could pass on a key that had never gone.
    ASSERT_FALSE(RegKey::open(RegRoot::hkcu, leftover.subPath(), RegView::v64));

    const std::string run = lastRun();
    EXPECT_EQ(restore({run}), std::vector<RestoreOutcome>{RestoreOutcome::restored});
    auto key = RegKey::open(RegRoot::hkcu, leftover.subPath(), RegView::v64);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString("Path"), "C:\\Old Tool");
    auto settings = key->openSubKey("Settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->readDword("Runs"), 3u);
    // An item id is the run id, a dot and the item's number counted from 1, while the bare run id
    // above stands for all items of the run. The item already came back through the run, so asking
    // for it by its own id does nothing more.
    EXPECT_EQ(restore({run + ".1"}), std::vector<RestoreOutcome>{RestoreOutcome::alreadyRestored});

    // Removed again, and a new key made under the name: the backup is not
    // merged into it.
    ASSERT_EQ(ResidueCleanerService::clean({item}).itemsDeleted, 1);
    // The clean deleted the key, so this write creates it again with a single value that the
    // backup does not hold.
    leftover.setString("", "New", "1");
    EXPECT_EQ(restore({lastRun()}), std::vector<RestoreOutcome>{RestoreOutcome::keyExists});
    // Path is in the backup and not in the new key, so finding it here would mean the import had
    // run after all.
    EXPECT_FALSE(RegKey::open(RegRoot::hkcu, leftover.subPath(), RegView::v64)->readString("Path"));
}

TEST_F(RestoreServiceTest, AStartupValueIsWrittenBackWithItsTypeUnlessOneOfThatNameExists) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    test::RunValues values;
    const char* run = StartupItemScanner::kRunKey;
    // setString returns the name the value really has, which is the one to use from here on. The
    // type is the expandable one so that a restore as a plain string would show.
    const std::string name =
        values.setString(RegRoot::hkcu, run, "Tool", "%ProgramFiles%\\t.exe", platform::reg::kTypeExpandSz);
    const std::string keyPath = std::string("HKCU\\") + run;
    // The id joins source, key path and value name with "::", and the same key path and name are
    // given again as separate fields.
    StartupItem item{"registryRunCurrentUser::" + keyPath + "::" + name,
                     name,
                     "",
                     StartupSource::registryRunCurrentUser,
                     keyPath,
                     name,
                     std::nullopt};
    ASSERT_EQ(StartupCleanerService::remove({item}).itemsDeleted, 1);
    // "<missing>" is what the helper gives when there is no such value, which tells it apart from
    // an empty one.
    ASSERT_EQ(test::RunValues::read(RegRoot::hkcu, run, name), "<missing>");

    EXPECT_EQ(restore({lastRun()}), std::vector<RestoreOutcome>{RestoreOutcome::restored});
    auto key = RegKey::open(RegRoot::hkcu, run, RegView::v64);
    ASSERT_TRUE(key);
    auto back = key->readValue(name);
    ASSERT_TRUE(back);
    // The type matters as much as the text: Windows expands %ProgramFiles% in a value of this type
    // and leaves it as it is in a plain string.
    EXPECT_EQ(back->type, platform::reg::kTypeExpandSz);
    EXPECT_EQ(key->readString(name), "%ProgramFiles%\\t.exe");

    ASSERT_EQ(StartupCleanerService::remove({item}).itemsDeleted, 1);
    // The same base name leads to the same value name again, so this takes the place of the one
    // just removed.
    values.setString(RegRoot::hkcu, run, "Tool", "other.exe");
    EXPECT_EQ(restore({lastRun()}), std::vector<RestoreOutcome>{RestoreOutcome::valueExists});
    // The newer command must survive; the refused restore leaves the value as it was.
    EXPECT_EQ(test::RunValues::read(RegRoot::hkcu, run, name), "other.exe");
}

TEST_F(RestoreServiceTest, ALargeFileComesBackFromTheRecycleBinToAFreePath) {
    // 3 << 20 is 3,145,728 bytes, all the same letter, so the content can be compared in full
    // after the round trip.
    const std::string big = dir.writeFile("films/big.iso", 3 << 20, 'b');
    const std::string other = dir.writeFile("films/other.iso", 1024, 'o');
    RemovalService service(RemovalModule::largeFiles, RemovalMethod::recycleBin);
    ASSERT_EQ(service.remove({{{big, {}}, 3 << 20, {}}, {{other, {}}, 1024, {}}}).itemsDeleted, 2);
    // The service keeps the history run its removals were recorded under, so this id covers both
    // files.
    const std::string run = service.history().id();
    ASSERT_FALSE(std::filesystem::exists(toFsPath(big)));

    // Puts a new file where the second one has to go, while the path of the first stays free.
    dir.writeText("films/other.iso", "a new file under the old name");
    // Items are judged one by one: the taken path of the second does not hold back the first.
    EXPECT_EQ(restore({run}), (std::vector<RestoreOutcome>{RestoreOutcome::restored, RestoreOutcome::pathTaken}));
    EXPECT_EQ(slurp(big), std::string(3 << 20, 'b'));
    EXPECT_EQ(slurp(other), "a new file under the old name");

    // Gone from the bin since: nothing to put back.
    std::filesystem::remove(toFsPath(other));
    RemovalService again(RemovalModule::largeFiles, RemovalMethod::recycleBin);
    ASSERT_EQ(again.remove({{{big, {}}, 3 << 20, {}}}).itemsDeleted, 1);
    // Taken out of the bin directly, past RestoreService, so the history still lists the file as
    // removed and not restored.
    ASSERT_EQ(platform::restoreFromRecycleBin(big, history->now()).status, platform::BinRestoreStatus::restored);
    // The file stands at its old path again, yet the answer is notInBin and not pathTaken: what
    // the bin no longer holds is reported before the path is looked at.
    EXPECT_EQ(restore({again.history().id()}), std::vector<RestoreOutcome>{RestoreOutcome::notInBin});
}

TEST_F(RestoreServiceTest, WhatCannotBeRestoredIsNeverTried) {
    const std::string junk = dir.writeFile("tmp/a.tmp", 10);
    RemovalService permanent(RemovalModule::junk, RemovalMethod::permanent);
    ASSERT_EQ(permanent.remove({{{junk, {}}, 10, {}}}).itemsDeleted, 1);
    RemovalService refused(RemovalModule::largeFiles, RemovalMethod::recycleBin);
    // The root folder is refused, but the refusal is recorded as an entry of the run, so there is
    // an item to ask for below.
    ASSERT_EQ(refused.remove({{{"/", {}}, 10, {}}}).failures.size(), 1u);

    struct Case {
        std::string id;
        RestoreOutcome expected;
    } cases[] = {
        {permanent.history().id() + ".1", RestoreOutcome::permanent},
        {refused.history().id(), RestoreOutcome::notRemoved},
        {"20270101-000000-0000.1", RestoreOutcome::unknownItem},
    };
    for (const Case& c : cases) {
        // The ids come as an item id, a whole run and an id the history does not hold; each gives
        // exactly one result, the unknown one included.
        EXPECT_EQ(restore({c.id}), std::vector<RestoreOutcome>{c.expected}) << c.id;
    }
    // Each restore tried is in the history too.
    EXPECT_EQ(history->read().restores.size(), 2u);
}

// A history edited by hand names the items: restore puts nothing where no
// removal takes from, and never asks the bin or reg.exe for them.
TEST_F(RestoreServiceTest, AHandEditedHistoryPutsNothingInAPlaceNoRemovalTakesFrom) {
    test::ScopedRegistry scoped(test::startupTestRegistry());
    // The fake bin notes each path and claims success, so a forbidden item that got this far would
    // show up both here and as restored.
    std::vector<std::string> asked;
    const RestoreService::BinRestore bin = [&asked](const std::string& path, std::int64_t) {
        asked.push_back(path);
        return platform::BinRestoreResult{platform::BinRestoreStatus::restored, {}};
    };
    test::FakeProcessRunner regExe;
    // A backup file that does exist, so the protected key that uses it is refused for its path and
    // not for want of a backup.
    const std::string backup = dir.writeText("backup.reg", "Windows Registry Editor Version 5.00\r\n");
    // A backup of a key that is not there now, naming another key: imported,
    // it would write the Run value it holds.
    std::string elsewhere = "\xFF\xFE";
    appendUtf16LeBytes(
        u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\KelvaneGone]\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"x\"=\"evil.exe\"\r\n",
        elsewhere);
    const std::string swapped = dir.writeText("swapped.reg", elsewhere);
    // The same with the other key's line indented, which an import still takes.
    std::string indentedBytes = "\xFF\xFE";
    appendUtf16LeBytes(
        u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\KelvaneGone]\r\n\r\n"
        u" \t[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"x\"=\"evil.exe\"\r\n",
        indentedBytes);
    const std::string indented = dir.writeText("indented.reg", indentedBytes);
    // The expected outcome is protectedPath unless a case names another. Two file paths hide their
    // goal behind "..": from C:\Users\me two steps up lead to C:\, so the path ends in
    // C:\Windows\System32, and one step up from C:\Program Files does the same.
    struct Case {
        HistoryKind kind;
        HistoryMethod method;
        std::string path;
        RestoreOutcome expected = RestoreOutcome::protectedPath;
        std::string backup = {};
    } cases[] = {
        {HistoryKind::file, HistoryMethod::recycleBin, "C:\\Windows\\System32\\drivers\\etc\\hosts"},
        {HistoryKind::file, HistoryMethod::recycleBin, "C:\\Users\\me\\..\\..\\Windows\\System32\\x.dll"},
        {HistoryKind::folder, HistoryMethod::recycleBin, "C:\\Program Files\\..\\Windows\\System32"},
        {HistoryKind::registryKey, HistoryMethod::registryExport, "HKLM\\SYSTEM\\CurrentControlSet\\Services",
         RestoreOutcome::protectedPath, backup},
        {HistoryKind::registryKey, HistoryMethod::registryExport, "HKCU\\Software\\KelvaneGone",
         RestoreOutcome::backupElsewhere, swapped},
        {HistoryKind::registryKey, HistoryMethod::registryExport, "HKCU\\Software\\KelvaneGone",
         RestoreOutcome::backupElsewhere, indented},
        {HistoryKind::registryValue, HistoryMethod::valueDelete, "HKCU\\Software\\Classes\\exefile\\shell"},
    };
    // All cases go into one run, so a single run id restores them together and the outcomes can be
    // compared with expected in recording order.
    HistoryRun run("startup", history);
    std::vector<RestoreOutcome> expected;
    for (const Case& c : cases) {
        HistoryEntry e;
        e.kind = c.kind;
        e.method = c.method;
        e.path = c.path;
        if (!c.backup.empty()) e.backup = c.backup;
        // A deleted value has no backup file; its name, type and data travel in the entry itself.
        if (c.method == HistoryMethod::valueDelete) e.value = RemovedValue{"shell", platform::reg::kTypeSz, "x", false};
        run.record(e);
        expected.push_back(c.expected);
    }
    std::vector<RestoreOutcome> outcomes;
    for (const RestoreResult& r : RestoreService(history, &regExe, bin).restore({run.id()}))
        outcomes.push_back(r.outcome);
    EXPECT_EQ(outcomes, expected);
    EXPECT_TRUE(asked.empty());
    // Not even the entries with an existing backup file reach reg.exe: the backup is read and
    // turned down before an import starts.
    EXPECT_TRUE(regExe.runs.empty());
    // Neither the value's key nor the missing one may have been created along the way.
    EXPECT_FALSE(RegKey::open(RegRoot::hkcu, "Software\\Classes\\exefile", RegView::v64));
    EXPECT_FALSE(RegKey::open(RegRoot::hkcu, "Software\\KelvaneGone", RegView::v64));
}

// A folder on the item's way swapped for a link since it went: the item
// would land where the link leads, so it stays in the bin.
TEST_F(RestoreServiceTest, AFolderNowALinkKeepsTheItemInTheBin) {
    test::DirLink link;
    if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
    dir.makeDir("case");
    // Only case exists so far; sub is left out so that the link can be placed under that name.
    const std::string item = dir.join("case/sub/a.iso");
    // The entry is written straight into the history without any removal, which is enough because
    // the bin is a fake too.
    HistoryRun run("large", history);
    HistoryEntry e;
    e.path = item;
    e.method = HistoryMethod::recycleBin;
    run.record(e);
    std::vector<std::string> asked;
    const RestoreService::BinRestore bin = [&asked](const std::string& path, std::int64_t) {
        asked.push_back(path);
        return platform::BinRestoreResult{platform::BinRestoreStatus::restored, {}};
    };

    ASSERT_TRUE(link.placeAt(dir.join("case/sub")));
    const std::vector<RestoreResult> linked = RestoreService(history, nullptr, bin).restore({run.id()});
    // The link has to go before the second restore below, which needs a plain way to the item.
    link.takeBack();
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].outcome, RestoreOutcome::pathRedirected);
    // The way is checked before the bin is asked, so a refused item has not left the bin.
    EXPECT_TRUE(asked.empty());

    // The folder as it was, or not there at all (made again): it goes back.
    EXPECT_EQ(RestoreService(history, nullptr, bin).restore({run.id()})[0].outcome, RestoreOutcome::restored);
    // One call in all, from the second restore. The earlier refusal did not use the item up, so it
    // could be tried again.
    EXPECT_EQ(asked, std::vector<std::string>{item});
}

// A stop asked while the first item goes back ends the restore there: the
// rest come back not tried, the bin is asked nothing for them, and the
// history records only the one restored, so the others are still offered.
TEST_F(RestoreServiceTest, AStopEndsTheRestoreAfterTheItemAtHand) {
    HistoryRun run("large", history);
    for (const char* name : {"a.iso", "b.iso", "c.iso"}) {
        HistoryEntry e;
        e.path = dir.join(std::string("films/") + name);
        e.method = HistoryMethod::recycleBin;
        run.record(e);
    }
    std::stop_source stop;
    std::vector<std::string> asked;
    const RestoreService::BinRestore bin = [&](const std::string& path, std::int64_t) {
        asked.push_back(path);
        // The stop arrives while the bin is at work on the first item, which is still finished and
        // counted as restored.
        stop.request_stop();
        return platform::BinRestoreResult{platform::BinRestoreStatus::restored, {}};
    };

    RestoreService service(history, nullptr, bin);
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    service.onProgress([&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); });
    std::vector<RestoreOutcome> outcomes;
    for (const RestoreResult& r : service.restore({run.id()}, stop.get_token())) outcomes.push_back(r.outcome);
    // Items not reached still get a result each, so the list is as long as the request.
    EXPECT_EQ(outcomes, (std::vector{RestoreOutcome::restored, RestoreOutcome::notTried, RestoreOutcome::notTried}));
    // Progress counts what was tried, of all that was wanted.
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}}));
    EXPECT_EQ(asked, std::vector<std::string>{dir.join("films/a.iso")});
    // Left untried is not the same as failed, so a stopped restore is not reported as one with
    // errors.
    EXPECT_FALSE(restoreFailed(RestoreOutcome::notTried));
    const HistoryLog log = history->read();
    ASSERT_EQ(log.restores.size(), 1u);
    // The one record names the first item of the run, a.iso, by its number counted from 1.
    EXPECT_EQ(log.restores[0].item, run.id() + ".1");
    const std::vector<HistoryRunView> runs = historyRuns(log.entries, log.restores);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].restored, 1);
    // Here the index counts from 0, so 1 and 2 are b.iso and c.iso. No refusal means they can
    // still be restored.
    EXPECT_FALSE(runs[0].items[1].refusal());
    EXPECT_FALSE(runs[0].items[2].refusal());
}

// The page and the console word every outcome, in either language.
TEST(RestoreOutcomes, EachIsWordedInBothLanguages) {
    // Walks the enum by number from 0, so notTried has to stay the last outcome and the values
    // must have no gaps; one added after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(RestoreOutcome::notTried); ++i) {
        const std::string key = "restore." + std::string(restoreOutcomeId(static_cast<RestoreOutcome>(i)));
        // A text that comes back equal to its key counts as missing in that language.
        for (const char* lang : {"zh", "en"}) EXPECT_NE(AppLocalizations(lang).t(key), key) << lang;
    }
}

// The window restores the items it shows, which the console may have put
// back meanwhile: each is taken as the history holds it now, not tried again.
TEST_F(RestoreServiceTest, AnItemRestoredMeanwhileIsNotTriedAgain) {
    const std::string big = dir.writeFile("films/big.iso", 4096, 'b');
    RemovalService service(RemovalModule::largeFiles, RemovalMethod::recycleBin);
    ASSERT_EQ(service.remove({{{big, {}}, 4096, {}}}).itemsDeleted, 1);
    // The empty list of restores gives the view of a window that loaded the history before
    // anything was put back.
    const auto shown = historyRuns(history->read().entries, {});
    ASSERT_EQ(shown.size(), 1u);

    EXPECT_EQ(restore({service.history().id()}), std::vector<RestoreOutcome>{RestoreOutcome::restored});
    // Different content shows whether the second restore wrote over the file.
    dir.writeText("films/big.iso", "changed since it came back");
    // This overload takes the items as shown, whose own state is out of date, so the service has
    // to look them up in the history again.
    const std::vector<RestoreResult> again = RestoreService(history).restore(shown[0].items);
    ASSERT_EQ(again.size(), 1u);
    // Not pathTaken, although a file stands there: the earlier restore in the history decides
    // first.
    EXPECT_EQ(again[0].outcome, RestoreOutcome::alreadyRestored);
    EXPECT_EQ(slurp(big), "changed since it came back");
}

}  // namespace
}  // namespace kelvane
