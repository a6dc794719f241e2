// A clean stopped in the window ends after the item at hand: what went leaves
// the list, what was never tried stays listed and ticked, and the report says
// it stopped and how many it did not try. Each holder's first removal is held
// until the stop has been asked, so the stop always lands mid-clean.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>

#include "core/utils/path_text.h"
#include "data/scanners/temp_files_scanner.h"
#include "holder_fakes.h"
#include "page_driver.h"
#include "platform/hashing/file_hasher.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "presentation/providers/residue_provider.h"
#include "presentation/providers/scan_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/style/app_style.h"
#include "support/forwarding_file_system.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Holds every removal at the gate and counts the removals begun, so a test
// can ask for the stop while the first one is under way.
struct Held {
    Gate gate;
    std::atomic<int> begun{0};
    void enter() {
        ++begun;
        gate.wait();
    }
};

// The Recycle Bin move of the file pages, held; records what it moved.
struct HeldRecycleBin : Held {
    std::mutex mutex;
    std::vector<std::string> moved;
    RecycleMove move() {
        return [this](const std::string& path) {
            enter();
            std::lock_guard lock(mutex);
            moved.push_back(path);
            return true;
        };
    }
};

// The file system of the junk cleaner, its permanent deletions held.
struct HeldRemovals final : ForwardingFileSystem, Held {
    platform::RemoveResult removeFile(const std::string& path, const FileIdentity& expected,
                                      const platform::PathVet& vet) override {
        enter();
        return ForwardingFileSystem::removeFile(path, expected, vet);
    }
};

template <class Holder, class Signal>
void waitFor(Holder& holder, Signal signal, const std::function<void()>& start) {
    QSignalSpy spy(&holder, signal);
    start();
    QVERIFY(spy.count() > 0 || spy.wait(10000));
}

// Starts the clean, asks the stop once the first removal is under way, then
// lets that removal finish.
template <class Holder>
void stopMidClean(Holder& holder, Held& held, const std::function<void()>& clean) {
    QSignalSpy finished(&holder, &Holder::cleanFinished);
    clean();
    QTRY_COMPARE(held.begun.load(), 1);
    holder.cancelClean();
    held.gate.open();
    QVERIFY(finished.count() > 0 || finished.wait(10000));
}

void expectStopped(const std::optional<CleanReport>& report, std::int64_t removed, std::int64_t untried,
                   std::int64_t bytes) {
    QVERIFY(report.has_value());
    QVERIFY(report->partial);
    QCOMPARE(report->itemsDeleted, removed);
    QCOMPARE(report->itemsUntried, untried);
    QCOMPARE(report->bytesFreed, bytes);
    QVERIFY(report->failures.empty());
}

bool exists(const std::string& path) { return std::filesystem::exists(toFsPath(path)); }

}  // namespace

class CleanStopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        AppStyle::install(*qApp);
        ThemeProvider theme(_preferences, [] { return false; });
        AppStyle::apply(theme.colors());
    }

    void largeFileCleanStoppedKeepsTheUntriedTicked() {
        TempDir dir;
        for (const char* name : {"a.iso", "b.iso", "c.iso"}) dir.writeFile(name, 300);
        HeldRecycleBin bin;
        const auto release = qScopeGuard([&bin] { bin.gate.open(); });
        LargeFileProvider provider(platform::realFileSystem(), bin.move());
        provider.setMinBytes(1);
        waitFor(provider, &LargeFileProvider::scanFinished, [&] { provider.scan(dir.path()); });
        provider.toggleAll(true);

        stopMidClean(provider, bin, [&] { provider.cleanSelected(); });
        QCOMPARE(bin.moved.size(), std::size_t(1));
        expectStopped(provider.report(), 1, 2, 300);
        QCOMPARE(provider.storedItems().size(), std::size_t(2));
        for (const LargeFileItem& item : provider.storedItems()) {
            QVERIFY(item.path != bin.moved[0]);
            QVERIFY(provider.isSelected(item.path));
        }
    }

    // Three groups, the second copy of each ticked: the group whose copy went
    // is no group any more, the other two keep their ticked copies.
    void duplicateCleanStoppedKeepsTheUntriedGroups() {
        TempDir dir;
        for (char fill : {'a', 'b', 'c'}) {
            dir.writeFile(std::string(1, fill) + "/one.bin", 4000, fill);
            dir.writeFile(std::string(1, fill) + "/two.bin", 4000, fill);
        }
        HeldRecycleBin bin;
        const auto release = qScopeGuard([&bin] { bin.gate.open(); });
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(), bin.move());
        provider.setMinBytes(1);
        waitFor(provider, &DuplicateProvider::scanFinished, [&] { provider.scan({dir.path()}); });
        QCOMPARE(provider.groups().size(), std::size_t(3));
        QCOMPARE(provider.selectedCount(), 3);

        stopMidClean(provider, bin, [&] { provider.cleanSelected(); });
        QCOMPARE(bin.moved.size(), std::size_t(1));
        expectStopped(provider.report(), 1, 2, 4000);
        QCOMPARE(provider.groups().size(), std::size_t(2));
        QCOMPARE(provider.selectedCount(), 2);
    }

    // The category being cleaned keeps what it did not reach, on disk and in
    // its list; a ticked category the stop came before is left whole.
    void junkCleanStoppedKeepsWhatItDidNotReach() {
        TempDir temp;
        std::vector<std::string> files;
        for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) files.push_back(temp.writeFile(name, 100));
        HeldRemovals fs;
        const auto release = qScopeGuard([&fs] { fs.gate.open(); });
        auto logs = std::make_shared<ScriptedJunkScanner>(
            JunkCategoryType::windowsLogs, std::vector<JunkItem>{JunkItem{"C:\\l\\x.log", 1000, false, false, {}}});
        ScanProvider provider({std::make_shared<TempFilesScanner>(std::vector<std::string>{temp.path()}, fs), logs});
        waitFor(provider, &ScanProvider::scanFinished, [&] { provider.scanAll(); });

        stopMidClean(provider, fs, [&] { provider.cleanSelected(); });
        expectStopped(provider.lastReport(), 1, 3, 100);
        const CategoryState* tempState = provider.category(JunkCategoryType::tempFiles);
        QVERIFY(tempState->selected);
        std::set<std::string> listed;
        for (const JunkItem& item : tempState->items) listed.insert(item.path);
        std::set<std::string> onDisk;
        for (const std::string& file : files)
            if (exists(file)) onDisk.insert(file);
        QCOMPARE(onDisk.size(), std::size_t(2));
        QCOMPARE(listed, onDisk);
        QVERIFY(logs->cleaned.empty());
        QVERIFY(provider.category(JunkCategoryType::windowsLogs)->selected);
        QCOMPARE(provider.category(JunkCategoryType::windowsLogs)->items.size(), std::size_t(1));
    }

    void residueCleanStoppedKeepsTheUntriedTicked() {
        const std::vector<ResidueItem> found = {
            residueItem(ResidueKind::fileDir, "C:\\Program Files\\A", 10, ResidueConfidence::high),
            residueItem(ResidueKind::fileDir, "C:\\Program Files\\B", 20, ResidueConfidence::high),
            residueItem(ResidueKind::fileDir, "C:\\Program Files\\C", 30, ResidueConfidence::high)};
        Held held;
        const auto release = qScopeGuard([&held] { held.gate.open(); });
        // Handles the items in order, as the residue cleaner does.
        ResidueProvider provider(
            {std::make_shared<ScriptedResidueScanner>(ResidueKind::fileDir, found)},
            [] { return InstalledProgramIndex({}); },
            [&held](const std::vector<ResidueItem>& items, const RemovalControl& control) {
                ResidueCleanReport report;
                for (const ResidueItem& item : items) {
                    if (control.stop.stop_requested()) {
                        report.partial = true;
                        ++report.itemsUntried;
                        continue;
                    }
                    held.enter();
                    ++report.itemsDeleted;
                    report.bytesFreed += item.size;
                }
                return report;
            });
        waitFor(provider, &ResidueProvider::scanFinished, [&] { provider.scan(); });
        QCOMPARE(provider.selectedCount(), 3);

        stopMidClean(provider, held, [&] { provider.cleanSelected(); });
        expectStopped(provider.report(), 1, 2, 10);
        std::vector<std::string> left;
        for (const ResidueItem& item : provider.items(ResidueKind::fileDir)) left.push_back(item.id);
        QCOMPARE(left, (std::vector<std::string>{found[1].id, found[2].id}));
        QCOMPARE(provider.selectedCount(), 2);
    }

    // The page: the stop button appears beside the clean button while the
    // clean runs, named and in the Tab chain, and its click brings the
    // stopped report without the success mark.
    void pageStopButtonGivesThePartialReport() {
        TempDir dir;
        for (const char* name : {"a.iso", "b.iso"}) dir.writeFile(name, 300);
        HeldRecycleBin bin;
        const auto release = qScopeGuard([&bin] { bin.gate.open(); });
        LargeFileProvider provider(platform::realFileSystem(), bin.move());
        provider.setMinBytes(1);
        LargeFileScreen page(provider);
        page.resize(960, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        waitFor(provider, &LargeFileProvider::scanFinished, [&] { provider.scan(dir.path()); });
        provider.toggleAll(true);
        auto* stop = child<QPushButton>(&page, "stopCleanButton");
        QVERIFY(stop && !stop->isVisible());

        QSignalSpy finished(&provider, &LargeFileProvider::cleanFinished);
        answerNextDialog("confirmButton");
        child<QPushButton>(&page, "cleanButton")->click();
        QTRY_COMPARE(bin.begun.load(), 1);
        QVERIFY(stop->isVisible() && stop->isEnabled());
        QCOMPARE(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Name), QStringLiteral("停止清理"));
        QVERIFY(stop->focusPolicy() & Qt::TabFocus);
        stop->click();
        bin.gate.open();
        QVERIFY(finished.wait(10000));

        QVERIFY(!stop->isVisible());
        const QString text = child<QLabel>(&page, "reportText")->text();
        QVERIFY2(text.startsWith(QStringLiteral("清理已停止：1 个文件")) && text.contains(QStringLiteral("1 项未处理")),
                 qPrintable(text));
        QCOMPARE(child<QLabel>(&page, "reportIcon")->property("symbol").toString(), QStringLiteral("warning"));
    }

private:
    TempDir _settingsDir;
    QSettings _preferences{QString::fromStdString(_settingsDir.join("preferences.ini")), QSettings::IniFormat};
};

QTEST_MAIN(CleanStopTest)
#include "clean_stop_test.moc"
