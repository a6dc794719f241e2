#include <QSignalSpy>
#include <QTest>

#include "core/i18n/app_localizations.h"
#include "holder_fakes.h"
#include "presentation/providers/residue_provider.h"
#include "presentation/providers/scan_provider.h"
#include "support/log_capture.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

JunkItem file(const std::string& path, std::int64_t size) { return JunkItem{path, size, false, false, std::nullopt}; }

struct JunkFixture {
    std::shared_ptr<ScriptedJunkScanner> temp = std::make_shared<ScriptedJunkScanner>(
        JunkCategoryType::tempFiles, std::vector<JunkItem>{file("C:\\t\\a.tmp", 100), file("C:\\t\\b.tmp", 50)});
    std::shared_ptr<ScriptedJunkScanner> logs = std::make_shared<ScriptedJunkScanner>(
        JunkCategoryType::windowsLogs, std::vector<JunkItem>{file("C:\\Windows\\Logs\\x.log", 1000)});
    std::shared_ptr<ScriptedJunkScanner> dns = std::make_shared<ScriptedJunkScanner>(
        JunkCategoryType::dnsCache,
        std::vector<JunkItem>{JunkItem{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}}});
    ScanProvider provider{{temp, logs, dns}};

    void scanAndWait() {
        QSignalSpy finished(&provider, &ScanProvider::scanFinished);
        provider.scanAll();
        QVERIFY(finished.wait(5000));
    }
    void cleanAndWait() {
        QSignalSpy finished(&provider, &ScanProvider::cleanFinished);
        provider.cleanSelected();
        QVERIFY(finished.wait(5000));
    }
};

}  // namespace

class JunkResidueHoldersTest : public QObject {
    Q_OBJECT

private slots:
    void scanAllWhileBusyRunsOneScan() {
        JunkFixture f;
        f.temp->scanGate = std::make_shared<Gate>();
        QSignalSpy finished(&f.provider, &ScanProvider::scanFinished);
        f.provider.scanAll();
        QVERIFY(f.provider.busy());
        QCOMPARE(int(f.provider.category(JunkCategoryType::tempFiles)->status), int(CategoryStatus::scanning));
        f.provider.scanAll();
        f.provider.cleanSelected();  // refused too: one busy flag for both
        f.temp->scanGate->open();
        QVERIFY(finished.wait(5000));
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(f.temp->scans.load(), 1);
        QCOMPARE(f.logs->scans.load(), 1);
        QVERIFY(f.temp->cleaned.empty());
        QVERIFY(!f.provider.busy());
        QCOMPARE(f.provider.totalReclaimableBytes(), 1150);
    }

    void failedCategoryKeepsItsErrorWhileOthersSucceed_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("stream ends with an error") << false;
        QTest::newRow("scanner throws") << true;
    }
    void failedCategoryKeepsItsErrorWhileOthersSucceed() {
        QFETCH(bool, throws);
        JunkFixture f;
        if (throws)
            f.logs->throwOnScan = "disk on fire";
        else
            f.logs->scanError = Message{"scan.unexpected", {{"detail", "disk on fire"}}};
        LogCapture log;
        f.scanAndWait();
        const CategoryState* logs = f.provider.category(JunkCategoryType::windowsLogs);
        QCOMPARE(int(logs->status), int(CategoryStatus::error));
        QVERIFY(logs->error);
        QCOMPARE(AppLocalizations("en").t(*logs->error), std::string("Unexpected error: disk on fire"));
        QVERIFY(logs->items.empty());  // items delivered before the failure are dropped
        QVERIFY(f.provider.hasAnyScanned());
        QCOMPARE(f.provider.totalReclaimableBytes(), 150);
        QVERIFY(log.contains("scan JunkCategoryType.windowsLogs failed", "ScanProvider"));
    }

    // Each category keeps how many of its folders its last scan could not
    // list, for the page to say; a new scan starts the count afresh.
    void eachCategoryKeepsItsUnreadFolders() {
        JunkFixture f;
        f.temp->unreadable = 3;
        f.scanAndWait();
        QCOMPARE(f.provider.category(JunkCategoryType::tempFiles)->unreadableFolders, 3);
        QCOMPARE(f.provider.category(JunkCategoryType::windowsLogs)->unreadableFolders, 0);
        f.temp->unreadable = 0;
        f.scanAndWait();
        QCOMPARE(f.provider.category(JunkCategoryType::tempFiles)->unreadableFolders, 0);
    }

    void deselectedCategoryIsNeitherCountedNorCleanedButDnsAlwaysIs() {
        JunkFixture f;
        f.scanAndWait();
        f.provider.toggleSelection(JunkCategoryType::windowsLogs, false);
        f.provider.toggleSelection(JunkCategoryType::thumbnailCache, true);  // not among the scanners: ignored
        QCOMPARE(f.provider.totalReclaimableBytes(), 150);
        f.cleanAndWait();
        QVERIFY(f.logs->cleaned.empty());
        QCOMPARE(f.temp->cleaned.size(), std::size_t(1));
        QCOMPARE(f.dns->cleaned.size(), std::size_t(1));
        QCOMPARE(f.provider.category(JunkCategoryType::windowsLogs)->items.size(), std::size_t(1));

        // After a new scan the DNS category, which the page cannot untick, is cleaned again.
        f.scanAndWait();
        f.cleanAndWait();
        QCOMPARE(f.dns->cleaned.size(), std::size_t(2));
    }

    void lastReportSumsCategoriesAndIsClearedByANewScan() {
        JunkFixture f;
        f.logs->failures = {{"C:\\Windows\\Logs\\x.log", RemovalOutcome::inUse, ""}};
        f.temp->failures = {{"C:\\t\\b.tmp", RemovalOutcome::osError, "denied"}};
        f.scanAndWait();
        QSignalSpy changed(&f.provider, &ScanProvider::changed);
        f.cleanAndWait();
        const CleanReport& report = *f.provider.lastReport();
        QCOMPARE(report.bytesFreed, 1150);
        QCOMPARE(report.itemsDeleted, 1 + 0 + 1);
        QCOMPARE(report.failures.size(), std::size_t(2));
        QCOMPARE(report.failures[0].path, std::string("C:\\t\\b.tmp"));  // scanner order
        // Cleaned categories hold nothing, whatever failed.
        QCOMPARE(f.provider.totalReclaimableBytes(), 0);
        QCOMPARE(int(f.provider.category(JunkCategoryType::tempFiles)->status), int(CategoryStatus::scanned));
        QVERIFY(changed.count() >= 2 * 3 + 2);  // busy, then cleaning and done per category, then the report

        f.temp->scanGate = std::make_shared<Gate>();
        f.provider.scanAll();
        QVERIFY(!f.provider.lastReport());
        f.temp->scanGate->open();
        QTRY_VERIFY(!f.provider.busy());
    }

    void cleanThatThrowsMarksOnlyItsCategory() {
        JunkFixture f;
        f.temp->throwOnClean = "boom";
        f.scanAndWait();
        LogCapture log;
        f.cleanAndWait();
        const CategoryState* temp = f.provider.category(JunkCategoryType::tempFiles);
        QCOMPARE(int(temp->status), int(CategoryStatus::error));
        QVERIFY(temp->error);
        QCOMPARE(AppLocalizations("en").t(*temp->error), std::string("Unexpected error: boom"));
        QCOMPARE(f.provider.lastReport()->bytesFreed, 1000);
        QVERIFY(log.contains("clean JunkCategoryType.tempFiles failed", "ScanProvider"));
    }

    // --- residue ---

    void residueScanTicksExactlyTheHighItems() {
        ResidueFixture f;
        f.scanAndWait();
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::scanned));
        QCOMPARE(f.provider.totalCandidates(), 5);
        QCOMPARE(f.provider.selectedCount(), f.provider.countByConfidence(ResidueConfidence::high));
        QCOMPARE(f.provider.selectedCount(), 2);
        QVERIFY(f.provider.isSelected("C:\\Program Files\\Gone"));
        QVERIFY(!f.provider.isSelected("C:\\Program Files\\Maybe"));
        QCOMPARE(f.provider.selectedBytes(), 300 + 10);
    }

    void sortSwitchesKeepTheStoredOrder() {
        ResidueFixture f;
        f.scanAndWait();
        auto paths = [&f] {
            std::vector<std::string> out;
            for (const ResidueItem& item : f.provider.itemsSortedBy(ResidueKind::fileDir)) out.push_back(item.path);
            return out;
        };
        const std::vector<std::string> scannerOrder = {"C:\\Program Files\\Maybe", "C:\\Program Files\\Gone",
                                                       "C:\\Program Files\\Tiny"};
        QCOMPARE(int(f.provider.sort()), int(ResidueSort::sizeDesc));
        QCOMPARE(paths().front(), std::string("C:\\Program Files\\Maybe"));
        QSignalSpy changed(&f.provider, &ResidueProvider::changed);
        f.provider.setSort(ResidueSort::sizeAsc);
        QCOMPARE(paths().front(), std::string("C:\\Program Files\\Tiny"));
        f.provider.setSort(ResidueSort::defaultOrder);
        QCOMPARE(paths(), scannerOrder);
        f.provider.setSort(ResidueSort::defaultOrder);
        QCOMPARE(changed.count(), 2);
    }

    void cleanWithOneFailureKeepsThatItemListedAndTicked() {
        ResidueFixture f;
        f.scanAndWait();
        QSignalSpy finished(&f.provider, &ResidueProvider::cleanFinished);
        f.provider.cleanSelected();
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::cleaning));
        f.provider.scan();  // ignored while cleaning
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::cleaning));
        QVERIFY(finished.wait(5000));
        QCOMPARE(f.cleanedBatches, 1);
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::reported));
        QCOMPARE(f.provider.report()->itemsDeleted, 1);
        QCOMPARE(f.provider.report()->failures.size(), std::size_t(1));
        QCOMPARE(f.provider.totalCandidates(), 4);
        QVERIFY(f.provider.isSelected("HKCU\\Software\\Gone"));
        QCOMPARE(f.provider.selectedCount(), 1);
        QCOMPARE(f.provider.items(ResidueKind::registryKey).size(), std::size_t(1));
    }

    void removeItemLowersCountsUntilTheNextScan() {
        ResidueFixture f;
        f.scanAndWait();
        f.provider.removeItem("C:\\Program Files\\Gone");
        QCOMPARE(f.provider.selectedCount(), 1);
        QCOMPARE(f.provider.totalCandidates(), 4);
        f.scanAndWait();
        QCOMPARE(f.provider.totalCandidates(), 5);
        QVERIFY(f.provider.isSelected("C:\\Program Files\\Gone"));
    }

    void cleanWithNothingTickedNotifiesNobody() {
        ResidueFixture f;
        f.scanAndWait();
        f.provider.toggleAll(ResidueKind::fileDir, false);
        f.provider.toggleItem("HKCU\\Software\\Gone", std::nullopt);
        QCOMPARE(f.provider.selectedCount(), 0);
        QSignalSpy changed(&f.provider, &ResidueProvider::changed);
        f.provider.cleanSelected();
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.cleanedBatches, 0);
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::scanned));
    }

    void eachKindAppearsWhenItsScannerEnds() {
        ResidueFixture f;
        f.registry->gate = std::make_shared<Gate>();
        f.shortcuts->throwAfterItems = "COM gone";
        LogCapture log;
        f.provider.scan();
        QTRY_COMPARE(f.provider.items(ResidueKind::fileDir).size(), std::size_t(3));
        QTRY_COMPARE(f.provider.items(ResidueKind::deadShortcut).size(), std::size_t(1));  // kept despite the error
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::scanning));
        QVERIFY(f.provider.items(ResidueKind::registryKey).empty());
        f.registry->gate->open();
        QTRY_COMPARE(int(f.provider.status()), int(ResidueStatus::scanned));
        QVERIFY(log.contains("ResidueKind.deadShortcut scan errored: COM gone", "ResidueProvider"));
    }

    void failingIndexOrCleanEndsInError() {
        ResidueFixture f;
        f.failIndex = true;
        LogCapture log;
        f.scanAndWait();
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::error));
        QCOMPARE(f.provider.error().value_or(""), std::string("registry unreadable"));
        QCOMPARE(f.provider.totalCandidates(), 0);
        QVERIFY(log.contains("residue scan failed", "ResidueProvider"));

        f.failIndex = false;
        f.scanAndWait();
        f.failClean = true;
        QSignalSpy finished(&f.provider, &ResidueProvider::cleanFinished);
        f.provider.cleanSelected();
        QVERIFY(finished.wait(5000));
        QCOMPARE(int(f.provider.status()), int(ResidueStatus::error));
        QCOMPARE(f.provider.error().value_or(""), std::string("cleaner crashed"));
        QCOMPARE(f.provider.totalCandidates(), 5);
    }

private:
    struct ResidueFixture {
        std::shared_ptr<ScriptedResidueScanner> files = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::fileDir,
            std::vector<ResidueItem>{
                residueItem(ResidueKind::fileDir, "C:\\Program Files\\Maybe", 500, ResidueConfidence::medium),
                residueItem(ResidueKind::fileDir, "C:\\Program Files\\Gone", 300, ResidueConfidence::high),
                residueItem(ResidueKind::fileDir, "C:\\Program Files\\Tiny", 1, ResidueConfidence::low)});
        std::shared_ptr<ScriptedResidueScanner> registry = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::registryKey,
            std::vector<ResidueItem>{
                residueItem(ResidueKind::registryKey, "HKCU\\Software\\Gone", 10, ResidueConfidence::high)});
        std::shared_ptr<ScriptedResidueScanner> shortcuts = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::deadShortcut,
            std::vector<ResidueItem>{
                residueItem(ResidueKind::deadShortcut, "C:\\Start\\Gone.lnk", 2, ResidueConfidence::medium)});
        bool failIndex = false;
        bool failClean = false;
        int cleanedBatches = 0;
        ResidueProvider provider{
            {files, registry, shortcuts},
            [this] {
                if (failIndex) throw std::runtime_error("registry unreadable");
                return InstalledProgramIndex({});
            },
            [this](const std::vector<ResidueItem>& items, const RemovalControl&) {
                if (failClean) throw std::runtime_error("cleaner crashed");
                ++cleanedBatches;
                ResidueCleanReport report;
                for (const ResidueItem& item : items) {
                    if (item.kind == ResidueKind::registryKey) {
                        report.failures.push_back({item.path, RemovalOutcome::keyDeleteFailed, ""});
                    } else {
                        report.bytesFreed += item.size;
                        ++report.itemsDeleted;
                    }
                }
                return report;
            }};

        void scanAndWait() {
            QSignalSpy finished(&provider, &ResidueProvider::scanFinished);
            provider.scan();
            QVERIFY(finished.wait(5000));
        }
    };
};

// No widget is used, so a core application with its event loop is sufficient.
QTEST_GUILESS_MAIN(JunkResidueHoldersTest)
#include "junk_residue_holders_test.moc"
