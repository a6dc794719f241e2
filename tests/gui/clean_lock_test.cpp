// While a clean runs, the ticks and the list it works on stay as they were
// when it began, on every page and in every holder; afterwards exactly what
// it sent and did not fail leaves the list.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <mutex>
#include <set>

#include "holder_fakes.h"
#include "page_driver.h"
#include "platform/files/file_system.h"
#include "platform/hashing/file_hasher.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/screens/junk_clean_screen.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/screens/startup_manager_screen.h"
#include "presentation/screens/uninstall_residue_screen.h"
#include "presentation/style/app_style.h"
#include "startup_fixture.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Stands in for the Recycle Bin: every move waits at the gate until the test
// opens it, so the test acts while the clean runs; then the path is recorded
// as moved, or fails if it is one of `failing`. Nothing on disk is touched.
struct HeldRecycleBin {
    // One gate holds all moves of a clean. Once opened it stays open, so a single open() lets all
    // three moves of the large file test through, and the scope guards may open it a second time.
    Gate gate;
    // Full paths, in the same form as the provider passes them to the move. Fill this before the
    // clean starts, since tests write it without taking the mutex.
    std::set<std::string> failing;
    std::mutex mutex;
    std::vector<std::string> moved;

    // The returned function captures this, so the bin must outlive the provider holding it; the
    // tests get that by declaring the bin before the provider. The lock is taken after the wait,
    // so a move held at the gate never keeps the mutex, and a failing path returns before it is
    // recorded.
    RecycleMove move() {
        return [this](const std::string& path) {
            gate.wait();
            std::lock_guard lock(mutex);
            if (failing.contains(path)) return false;
            moved.push_back(path);
            return true;
        };
    }
};

// The names among `names` of which some widget of `page` is enabled; a name
// no widget has is listed as missing, so a renamed control cannot pass.
QStringList enabledOf(QWidget* page, const QStringList& names) {
    // findChildren searches the whole subtree, and several widgets may share a name, so one
    // enabled match is enough to list it. A widget under a disabled parent counts as disabled too.
    // An empty result therefore proves that all the names exist and that no widget bearing them
    // can be used.
    QStringList enabled;
    for (const QString& name : names) {
        const QList<QWidget*> found = page->findChildren<QWidget*>(name);
        if (found.isEmpty())
            enabled << QStringLiteral("missing ") + name;
        else if (std::any_of(found.begin(), found.end(), [](QWidget* w) { return w->isEnabled(); }))
            enabled << name;
    }
    return enabled;
}

// Runs `start` and waits up to ten seconds for `signal`, handling events meanwhile so that results
// from worker threads can arrive.
template <class Holder, class Signal>
void waitFor(Holder& holder, Signal signal, const std::function<void()>& start) {
    // The spy must exist before start() runs, or a signal emitted during that call would be
    // missed. The count is checked first for the same reason: wait() looks for a further emission
    // and would time out if the one wanted had already come.
    QSignalSpy spy(&holder, signal);
    start();
    QVERIFY(spy.count() > 0 || spy.wait(10000));
}

// A set, so comparisons do not depend on the order in which the provider lists its items.
std::set<std::string> pathsOf(const std::vector<LargeFileItem>& items) {
    std::set<std::string> paths;
    for (const LargeFileItem& item : items) paths.insert(item.path);
    return paths;
}

}  // namespace

// The tests share one pattern: scan, start a clean that stops at a gate, try to change ticks or
// list, and check that `changed` was not emitted. Then the gate opens and the outcome is compared
// with the selection as it stood at the start. Expected values are worked out from that first
// selection, so changing the initial ticks means changing the final checks as well.
class CleanLockTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the pages are built with the application
    // style already in place. The theme provider is needed just long enough to hand over its
    // colours.
    void initTestCase() {
        AppStyle::install(*qApp);
        ThemeProvider theme(_preferences, [] { return false; });
        AppStyle::apply(theme.colors());
    }

    // One file fails to move; what the test asks of the holder while the
    // clean runs must change neither what goes nor what stays listed.
    void largeFileCleanLocksTheListAndPrunesWhatItSent() {
        TempDir dir;
        // The sizes differ so that sums show which files were counted: a, b and c make 900, while
        // b and keep make 400.
        const std::string a = dir.writeFile("a.iso", 400), b = dir.writeFile("b.iso", 300),
                          c = dir.writeFile("c.iso", 200), keep = dir.writeFile("keep.iso", 100);
        HeldRecycleBin bin;
        bin.failing = {b};
        LargeFileProvider provider(platform::realFileSystem(), bin.move());
        // Declared after the provider, so it runs before the provider is destroyed. If a check
        // fails and returns early, a move still waiting at the gate is released first instead of
        // being left blocked.
        const auto release = qScopeGuard([&bin] { bin.gate.open(); });
        provider.setMinBytes(1);
        LargeFileScreen page(provider);
        page.resize(900, 700);
        page.show();
        waitFor(provider, &LargeFileProvider::scanFinished, [&] { provider.scan(dir.path()); });
        // Ticking all and then unticking one leaves a, b and c to be sent, with keep as the file
        // that must survive untouched.
        provider.toggleAll(true);
        provider.toggle(keep, false);

        QSignalSpy finished(&provider, &LargeFileProvider::cleanFinished);
        // Must be arranged before the click: the status is checked as soon as click() returns, so
        // the confirmation has to be answered while the click is still being handled.
        answerNextDialog("confirmButton");
        child<QPushButton>(&page, "cleanButton")->click();
        QCOMPARE(int(provider.status()), int(LargeFileStatus::cleaning));
        const QStringList controls = {"scanButton",      "cleanButton",      "filterCard",      "fileList",
                                      "selectAllButton", "selectNoneButton", "selectTopButton", "sortBox"};
        QCOMPARE(enabledOf(&page, controls), QStringList{});
        // Created after the clean has begun, so signals from its start are not counted. With the
        // gate shut no move can complete, so a count above zero would come from the calls below.
        QSignalSpy changed(&provider, &LargeFileProvider::changed);
        // The calls pull in different directions: untick a file being sent, tick one left out,
        // replace the whole selection, and drop a listed file. A lock that covers just some of
        // these entry points fails here.
        provider.toggle(a, false);
        provider.toggle(keep, true);
        provider.toggleAll(false);
        provider.selectTopN();
        provider.removeItem(c);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(provider.selectedCount(), 3);
        QVERIFY(!provider.isSelected(keep));

        // The page follows the clean's progress; the last figures always arrive.
        std::vector<RemovalProgress> heard;
        // The label is read in a slot connected after the page was built. Qt runs direct
        // connections in the order they were made, so whatever the page connected in its
        // constructor has already updated the text when it is copied here.
        std::vector<QString> shown;
        connect(&provider, &LargeFileProvider::changed, this, [&] {
            // `changed` is also emitted when no clean progress exists, so those emissions are
            // skipped; dereferencing the empty optional would be undefined.
            if (!provider.cleanProgress()) return;
            heard.push_back(*provider.cleanProgress());
            shown.push_back(child<QLabel>(&page, "statusLine")->text());
        });
        bin.gate.open();
        QVERIFY(finished.wait(5000));
        QVERIFY(!heard.empty());
        // Progress counts items handled, not items moved: b fails, yet done reaches 3 and the
        // total stays 400 + 300 + 200 = 900.
        QCOMPARE(heard.back().done, std::size_t(3));
        QCOMPARE(heard.back().bytesTotal, 900);
        QVERIFY2(shown.back().startsWith(QStringLiteral("正在清理 3/3 项")), qPrintable(shown.back()));
        QVERIFY(!provider.cleanProgress());
        // Sorted because the check is about which files were moved, not the order in which the
        // moves were recorded.
        std::sort(bin.moved.begin(), bin.moved.end());
        QCOMPARE(bin.moved, (std::vector<std::string>{a, c}));
        // The failed b stays listed and ticked, and keep stays listed and unticked despite the
        // attempt to tick it. That leaves one selected item and 300 + 100 = 400 bytes.
        QCOMPARE(pathsOf(provider.storedItems()), (std::set<std::string>{b, keep}));
        QVERIFY(provider.isSelected(b));
        QCOMPARE(provider.selectedCount(), 1);
        QCOMPARE(provider.totalBytes(), 400);
        QCOMPARE(enabledOf(&page, controls), controls);
    }

    // Unticking a copy while it is being moved neither keeps it listed nor
    // lets the copy left behind follow it.
    void duplicateCopyUntickedDuringItsMoveStillGoesAndItsGroupKeepsTheOther() {
        TempDir dir;
        // Same size and same fill byte make these two files duplicates, so the scan yields a
        // single group.
        dir.writeFile("a/one.bin", 5000, 'd');
        dir.writeFile("b/two.bin", 5000, 'd');
        HeldRecycleBin bin;
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(), bin.move());
        const auto release = qScopeGuard([&bin] { bin.gate.open(); });
        provider.setMinBytes(1);
        DuplicateFilesScreen page(provider);
        page.resize(900, 700);
        page.show();
        waitFor(provider, &DuplicateProvider::scanFinished, [&] { provider.scan({dir.path()}); });
        QCOMPARE(provider.groups().size(), std::size_t(1));
        // Taken from the scan result instead of assuming which file comes first. They are copies
        // because the group is gone by the time they are used again below.
        const std::string kept = provider.groups()[0].paths[0], sent = provider.groups()[0].paths[1];
        QVERIFY(!provider.isSelected(kept) && provider.isSelected(sent));  // all but the first start ticked

        QSignalSpy finished(&provider, &DuplicateProvider::cleanFinished);
        answerNextDialog("confirmButton");
        child<QPushButton>(&page, "cleanButton")->click();
        QCOMPARE(int(provider.status()), int(DuplicateStatus::cleaning));
        const QStringList controls = {"scanButton",      "cleanButton",      "filterCard",      "groupList",
                                      "keepFirstButton", "keepOldestButton", "selectNoneButton"};
        QCOMPARE(enabledOf(&page, controls), QStringList{});
        QSignalSpy changed(&provider, &DuplicateProvider::changed);
        provider.toggle(sent, false);
        provider.toggle(kept, true);
        provider.deselectAll();
        // If all four calls got through, this last one would restore the very ticks the scan began
        // with, and the selection check would still pass. The signal count is what exposes that
        // case.
        provider.selectKeepFirstInEachGroup();
        QCOMPARE(changed.count(), 0);
        QVERIFY(!provider.isSelected(kept) && provider.isSelected(sent));

        bin.gate.open();
        QVERIFY(finished.wait(5000));
        QCOMPARE(bin.moved, std::vector<std::string>{sent});
        QVERIFY(provider.groups().empty());  // one copy left is no group

        // The kept file no longer belongs to a group, so asking to tick and clean it must start
        // nothing: the status stays at reported. The gate is already open, so a move wrongly
        // started would be recorded during the short wait.
        provider.toggle(kept, true);
        provider.cleanSelected();
        QCOMPARE(int(provider.status()), int(DuplicateStatus::reported));
        QTest::qWait(50);
        QCOMPARE(bin.moved, std::vector<std::string>{sent});
    }

    // Every copy of one group ticked: nothing is sent, not even the safe
    // copy of the other group, and the page says why.
    void duplicateSubmissionTakingEveryCopyOfAGroupIsRefusedWhole() {
        TempDir dir;
        for (const char* name : {"a/one.bin", "b/two.bin"}) dir.writeFile(name, 5000, 'd');
        for (const char* name : {"c/one.bin", "d/two.bin"}) dir.writeFile(name, 5000, 'e');
        HeldRecycleBin bin;
        // Opened in advance so that a move wrongly sent would be recorded at once instead of
        // hanging unseen at the gate.
        bin.gate.open();
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(), bin.move());
        provider.setMinBytes(1);
        DuplicateFilesScreen page(provider);
        waitFor(provider, &DuplicateProvider::scanFinished, [&] { provider.scan({dir.path()}); });
        QCOMPARE(provider.groups().size(), std::size_t(2));
        // The scan already ticked one copy in each of the two groups. Ticking both copies of the
        // first group gives 2 + 1 = 3 selected.
        for (const std::string& path : provider.groups()[0].paths) provider.toggle(path, true);
        QCOMPARE(provider.selectedCount(), 3);

        QSignalSpy finished(&provider, &DuplicateProvider::cleanFinished);
        provider.cleanSelected();
        // Checked without waiting, as the refusal must happen inside cleanSelected() itself.
        QCOMPARE(int(provider.status()), int(DuplicateStatus::error));
        QCOMPARE(provider.error().value_or(Message{}), Message{DuplicateProvider::kUnsafeSelectionText});
        QCOMPARE(child<QLabel>(&page, "statusLine")->text(),
                 QStringLiteral("出错：存在某组所有副本都被勾选 —— 至少需保留一份"));
        // Leaves time for a late signal or move to show up before the checks that there was none.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 0);
        QVERIFY(bin.moved.empty());
        QCOMPARE(provider.groups().size(), std::size_t(2));
    }

    void junkTicksAreLockedWhileACleanRuns() {
        auto file = [](const std::string& path, std::int64_t size) { return JunkItem{path, size, false, false, {}}; };
        auto temp = std::make_shared<ScriptedJunkScanner>(JunkCategoryType::tempFiles,
                                                          std::vector<JunkItem>{file("C:\\t\\a.tmp", 100)});
        auto logs = std::make_shared<ScriptedJunkScanner>(JunkCategoryType::windowsLogs,
                                                          std::vector<JunkItem>{file("C:\\l\\x.log", 1000)});
        auto thumbs = std::make_shared<ScriptedJunkScanner>(JunkCategoryType::thumbnailCache,
                                                            std::vector<JunkItem>{file("C:\\c\\t.db", 10)});
        // Just the temp files scanner is given a gate. While it waits, the ticked logs are still
        // to be cleaned and the thumbnails are left out, so both kinds of change can be tried.
        temp->cleanGate = std::make_shared<Gate>();
        ScanProvider provider({temp, logs, thumbs});
        const auto release = qScopeGuard([&temp] { temp->cleanGate->open(); });
        JunkCleanScreen page(provider);
        page.resize(900, 700);
        page.show();
        waitFor(provider, &ScanProvider::scanFinished, [&] { provider.scanAll(); });
        provider.toggleSelection(JunkCategoryType::thumbnailCache, false);

        QSignalSpy finished(&provider, &ScanProvider::cleanFinished);
        provider.cleanSelected();
        // Polled, because the category may reach this status after cleanSelected() has returned.
        QTRY_COMPARE(int(provider.category(JunkCategoryType::tempFiles)->status), int(CategoryStatus::cleaning));
        // The category tiles share the name categoryCheck, so an empty result means that the boxes
        // of all tiles are disabled, not just that of the category being cleaned.
        const QStringList controls = {"scanButton", "cleanButton", "categoryCheck"};
        QCOMPARE(enabledOf(&page, controls), QStringList{});
        QSignalSpy changed(&provider, &ScanProvider::changed);
        provider.toggleSelection(JunkCategoryType::windowsLogs, false);
        provider.toggleSelection(JunkCategoryType::thumbnailCache, true);
        QCOMPARE(changed.count(), 0);

        temp->cleanGate->open();
        QVERIFY(finished.wait(5000));
        // The logs were cleaned although the test tried to untick them, and the thumbnails were
        // not, although it tried to tick them.
        QCOMPARE(logs->cleaned.size(), std::size_t(1));
        QVERIFY(thumbs->cleaned.empty());
        const CategoryState* thumbState = provider.category(JunkCategoryType::thumbnailCache);
        QVERIFY(!thumbState->selected);
        QCOMPARE(thumbState->items.size(), std::size_t(1));
        // The tile is looked up first because the name of the check box alone would not tell the
        // categories apart.
        QVERIFY(child<QCheckBox>(child(&page, "junkCategoryTile_thumbnailCache"), "categoryCheck")->isEnabled());
    }

    void residueTicksAndListAreLockedWhileACleanRuns() {
        const std::string maybe = "C:\\Program Files\\Maybe", gone = "C:\\Program Files\\Gone",
                          tiny = "C:\\Program Files\\Tiny", key = "HKCU\\Software\\Gone";
        auto files = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::fileDir,
            std::vector<ResidueItem>{residueItem(ResidueKind::fileDir, maybe, 500, ResidueConfidence::medium),
                                     residueItem(ResidueKind::fileDir, gone, 300, ResidueConfidence::high),
                                     residueItem(ResidueKind::fileDir, tiny, 1, ResidueConfidence::low)});
        auto registry = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::registryKey,
            std::vector<ResidueItem>{residueItem(ResidueKind::registryKey, key, 10, ResidueConfidence::high)});
        Gate gate;
        // The removal callback waits once for the whole batch, unlike the recycle bin above, where
        // each move waits. It then fails registry keys and counts the rest as deleted, so one
        // batch shows both outcomes.
        ResidueProvider provider(
            {files, registry}, [] { return InstalledProgramIndex({}); },
            [&gate](const std::vector<ResidueItem>& items, const RemovalControl&) {
                gate.wait();
                ResidueCleanReport report;
                for (const ResidueItem& item : items) {
                    if (item.kind == ResidueKind::registryKey)
                        report.failures.push_back({item.path, RemovalOutcome::keyDeleteFailed, ""});
                    else
                        ++report.itemsDeleted;
                }
                return report;
            });
        const auto release = qScopeGuard([&gate] { gate.open(); });
        UninstallResidueScreen page(provider);
        page.resize(900, 700);
        page.show();
        waitFor(provider, &ResidueProvider::scanFinished, [&] { provider.scan(); });
        QCOMPARE(provider.selectedCount(), 2);  // the two high ones

        QSignalSpy finished(&provider, &ResidueProvider::cleanFinished);
        provider.cleanSelected();
        QCOMPARE(int(provider.status()), int(ResidueStatus::cleaning));
        const QStringList controls = {"scanButton",      "cleanButton",      "residueList",
                                      "selectAllButton", "selectNoneButton", "sortBox"};
        QCOMPARE(enabledOf(&page, controls), QStringList{});
        QSignalSpy changed(&provider, &ResidueProvider::changed);
        // One call aims at an item that was not sent, one at the key being sent, and one at the
        // list itself.
        provider.toggleItem(maybe, true);
        provider.toggleAll(ResidueKind::registryKey, false);
        provider.removeItem(tiny);
        QCOMPARE(changed.count(), 0);

        gate.open();
        QVERIFY(finished.wait(5000));
        std::vector<std::string> left;
        for (const ResidueItem& item : provider.items(ResidueKind::fileDir)) left.push_back(item.id);
        // Just gone was sent and deleted. The other two were never ticked and keep their order;
        // the ids of these items are expected to equal their paths.
        QCOMPARE(left, (std::vector<std::string>{maybe, tiny}));
        QCOMPARE(provider.items(ResidueKind::registryKey).size(), std::size_t(1));
        // The key could not be deleted, so it stays listed and keeps its tick, the single one
        // left.
        QVERIFY(provider.isSelected(key));
        QCOMPARE(provider.selectedCount(), 1);
        QCOMPARE(enabledOf(&page, controls), controls);
    }

    void startupTicksAreLockedWhileARemovalRuns() {
        const std::vector<StartupItem> found = {registryStartupItem(StartupSource::registryRunCurrentUser, "A"),
                                                registryStartupItem(StartupSource::registryRunCurrentUser, "B"),
                                                folderStartupItem(StartupSource::startupFolderUser, "C")};
        Gate gate;
        // Both callbacks capture local variables by reference, so `found` and `gate` must be
        // declared before the provider and outlive it.
        StartupProvider provider(
            [&found](std::stop_token) { return found; },
            [&gate](const std::vector<StartupItem>& items) {
                gate.wait();
                CleanReport report;
                for (const StartupItem& item : items) {
                    if (item.name == "B")
                        report.failures.push_back({item.failureKey(), RemovalOutcome::valueDeleteFailed, ""});
                    else
                        ++report.itemsDeleted;
                }
                return report;
            });
        const auto release = qScopeGuard([&gate] { gate.open(); });
        StartupManagerScreen page(provider);
        page.resize(900, 700);
        page.show();
        provider.scan();
        QTRY_COMPARE(provider.status(), StartupProvider::Status::scanned);
        // A and B are ticked by hand and C is left alone, giving one item that goes, one that
        // fails and one never sent.
        provider.toggle(found[0].id, true);
        provider.toggle(found[1].id, true);

        provider.removeSelected();
        QCOMPARE(provider.status(), StartupProvider::Status::removing);
        const QStringList controls = {"scanButton", "disableButton", "startupList"};
        QCOMPARE(enabledOf(&page, controls), QStringList{});
        QSignalSpy changed(&provider, &StartupProvider::changed);
        provider.toggle(found[0].id, false);
        provider.toggle(found[2].id, true);
        // Would untick A and B together, so the lock has to cover changes to a whole source as
        // well as to single items.
        provider.toggleSource(StartupSource::registryRunCurrentUser, false);
        QCOMPARE(changed.count(), 0);

        gate.open();
        QTRY_COMPARE(provider.status(), StartupProvider::Status::reported);
        std::vector<std::string> left;
        for (const StartupItem& item : provider.items()) left.push_back(item.name);
        QCOMPARE(left, (std::vector<std::string>{"B", "C"}));
        QVERIFY(provider.isSelected(found[1].id));
        QVERIFY(!provider.isSelected(found[2].id));
        QCOMPARE(enabledOf(&page, controls), controls);
    }

private:
    // Must stay above _preferences, whose initialiser uses it. Members are destroyed in reverse
    // order, so the settings object can still write its file before the directory is removed.
    TempDir _settingsDir;
    QSettings _preferences{QString::fromStdString(_settingsDir.join("preferences.ini")), QSettings::IniFormat};
};

// Supplies main() and the application object that initTestCase reaches through qApp. The moc
// include below is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(CleanLockTest)
#include "clean_lock_test.moc"
