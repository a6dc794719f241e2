#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"
#include "data/paths/app_paths.h"
#include "data/scanners/temp_files_scanner.h"
#include "holder_fakes.h"
#include "page_driver.h"
#include "presentation/screens/junk_clean_screen.h"
#include "presentation/screens/uninstall_residue_screen.h"
#include "presentation/widgets/show_in_folder.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;

class JunkResiduePagesTest : public QObject {
    Q_OBJECT

private slots:
    void junkPageScansPlantedTempFilesAndCleansThem() {
        TempDir temp;
        const std::string a = temp.writeFile("a.tmp", 3000), b = temp.writeFile("sub/b.tmp", 1000);
        auto dns = std::make_shared<ScriptedJunkScanner>(
            JunkCategoryType::dnsCache,
            std::vector<JunkItem>{JunkItem{"dns:cache", 0, false, true, Message{"junk.note.dns-flush"}}});
        ScanProvider provider({std::make_shared<TempFilesScanner>(std::vector<std::string>{temp.path()}), dns});
        JunkCleanScreen page(provider);
        page.resize(900, 700);
        page.show();

        QCOMPARE(child<QLabel>(&page, "summaryTitle")->text(), QStringLiteral("准备就绪"));
        QCOMPARE(child<QLabel>(&page, "summaryValue")->text(), QStringLiteral("点击右侧\"开始扫描\"了解你的磁盘"));
        auto* clean = child<QPushButton>(&page, "cleanButton");
        QVERIFY(!clean->isEnabled());

        QSignalSpy scanned(&provider, &ScanProvider::scanFinished);
        QTest::mouseClick(child<QPushButton>(&page, "scanButton"), Qt::LeftButton);
        QVERIFY(!child<QPushButton>(&page, "scanButton")->isEnabled());
        QVERIFY(scanned.wait(5000));
        QWidget* tile = child(&page, "junkCategoryTile_tempFiles");
        QCOMPARE(child<QLabel>(tile, "categorySize")->text(), QStringLiteral("3.91 KB"));
        QCOMPARE(child<QLabel>(tile, "categoryCount")->text(), QStringLiteral("2 项"));
        QCOMPARE(child<QLabel>(&page, "summaryTitle")->text(), QStringLiteral("可释放空间"));
        QVERIFY(clean->isEnabled());
        // The DNS tile holds 0 bytes: its tick cannot be changed.
        QVERIFY(!child<QCheckBox>(child(&page, "junkCategoryTile_dnsCache"), "categoryCheck")->isEnabled());

        // Cancelling the dialog touches nothing.
        answerNextDialog("cancelButton");
        clean->click();
        QVERIFY(std::filesystem::exists(a));

        QStringList lines;
        QSignalSpy cleaned(&provider, &ScanProvider::cleanFinished);
        answerNextDialog("confirmButton", [&lines](QDialog* d) { lines = dialogLines(d); });
        clean->click();
        QCOMPARE(lines,
                 QStringList{QStringLiteral("将释放约 3.91 KB 空间，删除操作不可撤销（回收站类别例外）。是否继续？")});
        QVERIFY(cleaned.count() == 1 || cleaned.wait(5000));
        QVERIFY(!std::filesystem::exists(a) && !std::filesystem::exists(b));
        QVERIFY(child(&page, "junkReportCard")->isVisible());
        QCOMPARE(child<QLabel>(child(&page, "junkReportCard"), "reportText")->text(),
                 QStringLiteral("已释放 3.91 KB，删除 3 项，失败 0 项。"));
        QCOMPARE(child<QLabel>(tile, "categorySize")->text(), QStringLiteral("0 B"));
        QVERIFY(!clean->isEnabled());
    }

    // A category opens the list of what it found, largest first, each file
    // with its size and time; the keyboard's buttons copy a path and show it.
    void junkCategoryListsThePlantedFiles() {
        TempDir temp;
        const std::string small = temp.writeFile("small.tmp", 1000), big = temp.writeFile("sub/big.tmp", 5000);
        const std::string middle = temp.writeFile("middle.log", 3000);
        ScanProvider provider({std::make_shared<TempFilesScanner>(std::vector<std::string>{temp.path()})});
        JunkCleanScreen page(provider);
        page.resize(900, 700);
        page.show();
        auto* open = child<QPushButton>(child(&page, "junkCategoryTile_tempFiles"), "categoryItemsButton");
        QVERIFY(!open->isVisible());
        QSignalSpy scanned(&provider, &ScanProvider::scanFinished);
        provider.scanAll();
        QVERIFY(scanned.wait(5000));
        QVERIFY(open->isVisible());
        open->click();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* list = child<QTreeView>(dialog, "junkItemList");
        QAbstractItemModel* model = list->model();
        QCOMPARE(model->rowCount(), 3);
        QStringList paths, sizes;
        for (int row = 0; row < 3; ++row) {
            paths << model->index(row, 0).data().toString();
            sizes << model->index(row, 1).data().toString();
            QVERIFY(!model->index(row, 2).data().toString().isEmpty());
        }
        QCOMPARE(paths, (QStringList{QString::fromStdString(big), QString::fromStdString(middle),
                                     QString::fromStdString(small)}));
        QCOMPARE(sizes, (QStringList{QStringLiteral("4.88 KB"), QStringLiteral("2.93 KB"), QStringLiteral("1000 B")}));

        list->setCurrentIndex(model->index(1, 0));
        child<QPushButton>(dialog, "copyPathButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(middle));
        std::vector<std::string> shown;
        setFolderOpener([&shown](const std::string& path) {
            shown.push_back(path);
            return true;
        });
        child<QPushButton>(dialog, "showInFolderButton")->click();
        setFolderOpener({});
        QCOMPARE(shown, std::vector<std::string>{middle});
        dialog->close();
    }

    // Emptying the bin erases for good what the file pages sent there: it is
    // never ticked by default, and ticked, the question says how much goes.
    void recycleBinStartsUntickedAndItsEraseIsCounted() {
        TempDir temp;
        temp.writeFile("a.tmp", 3000);
        auto bin = std::make_shared<ScriptedJunkScanner>(
            JunkCategoryType::recycleBin,
            std::vector<JunkItem>{
                JunkItem{"recycle:bin", 9000, false, true, Message{"junk.note.bin-items", {{"n", "7"}}}}});
        ScanProvider provider({std::make_shared<TempFilesScanner>(std::vector<std::string>{temp.path()}), bin});
        JunkCleanScreen page(provider);
        page.show();
        QSignalSpy scanned(&provider, &ScanProvider::scanFinished);
        provider.scanAll();
        QVERIFY(scanned.wait(5000));
        auto* binTick = child<QCheckBox>(child(&page, "junkCategoryTile_recycleBin"), "categoryCheck");
        QVERIFY(!binTick->isChecked());
        // Nothing is listed for a virtual entry.
        QVERIFY(!child<QPushButton>(child(&page, "junkCategoryTile_recycleBin"), "categoryItemsButton")->isVisible());

        QStringList lines;
        answerNextDialog("cancelButton", [&lines](QDialog* d) { lines = dialogLines(d); });
        child<QPushButton>(&page, "cleanButton")->click();
        QCOMPARE(lines.size(), 1);

        binTick->click();
        QVERIFY(binTick->isChecked());
        answerNextDialog("cancelButton", [&lines](QDialog* d) { lines = dialogLines(d); });
        child<QPushButton>(&page, "cleanButton")->click();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], QStringLiteral("回收站中的 7 项将被永久删除，无法恢复。"));
        QCOMPARE(bin->cleaned.size(), std::size_t(0));
    }

    void junkTileShowsAFailedScan() {
        auto logs = std::make_shared<ScriptedJunkScanner>(JunkCategoryType::windowsLogs,
                                                          std::vector<JunkItem>{{"C:\\x.log", 10, false, false, {}}});
        logs->scanError = Message{"scan.list-failed", {{"path", "C:\\Windows\\Logs"}, {"detail", "拒绝访问"}}};
        ScanProvider provider({logs});
        LocalizationScope chinese(QStringLiteral("zh"));
        LocalizationScope::setCurrent(&chinese);
        JunkCleanScreen page(provider);
        QSignalSpy scanned(&provider, &ScanProvider::scanFinished);
        provider.scanAll();
        QVERIFY(scanned.wait(5000));
        QWidget* tile = child(&page, "junkCategoryTile_windowsLogs");
        QCOMPARE(child(tile, "categoryError")->toolTip(), QStringLiteral("无法读取 C:\\Windows\\Logs：拒绝访问"));
        QVERIFY(!child<QCheckBox>(tile, "categoryCheck")->isEnabled());
        QVERIFY(!child<QPushButton>(&page, "cleanButton")->isEnabled());
    }

    void residuePageBeforeAndAfterAScan() {
        auto registry = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::registryKey,
            std::vector<ResidueItem>{
                residueItem(ResidueKind::registryKey, "HKCU\\Software\\Gone", 10, ResidueConfidence::high)});
        auto files = std::make_shared<ScriptedResidueScanner>(ResidueKind::fileDir, std::vector<ResidueItem>{});
        ResidueProvider provider(
            {files, registry}, [] { return InstalledProgramIndex({}); },
            [](const std::vector<ResidueItem>& items, const RemovalControl&) {
                ResidueCleanReport report;
                report.itemsDeleted = static_cast<std::int64_t>(items.size());
                report.backupDir = "C:\\Users\\me\\AppData\\Roaming\\Kelvane\\backups\\1";
                return report;
            });
        UninstallResidueScreen page(provider);
        page.resize(900, 700);
        page.show();
        auto* tabs = child<QTabBar>(&page, "residueTabs");
        QCOMPARE(tabs->tabText(0), QStringLiteral("文件系统 (0)"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("注册表 (0)"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("失效快捷方式 (0)"));
        QVERIFY(child(&page, "idleHint")->isVisible());
        auto* clean = child<QPushButton>(&page, "cleanButton");
        QCOMPARE(clean->text(), QStringLiteral("清理选中 (0)"));
        QVERIFY(!clean->isEnabled());

        QSignalSpy scanned(&provider, &ResidueProvider::scanFinished);
        child<QPushButton>(&page, "scanButton")->click();
        QVERIFY(scanned.wait(5000));
        QCOMPARE(tabs->tabText(1), QStringLiteral("注册表 (1)"));
        QCOMPARE(child<QLabel>(&page, "summaryMain")->text(), QStringLiteral("发现 1 个候选 · 估算可释放 10 B"));
        QCOMPARE(child<QLabel>(&page, "summaryConfidence")->text(), QStringLiteral("按信心：高 1 · 中 0 · 低 0"));
        QCOMPARE(clean->text(), QStringLiteral("清理选中 (1)"));
        QStringList shown;  // the file-system tab, open at first, found nothing
        for (QLabel* label : page.findChildren<QLabel*>("emptyKindText"))
            if (label->isVisible()) shown << label->text();
        QCOMPARE(shown, QStringList{QStringLiteral("未发现 文件系统 残留")});

        QStringList lines;
        QSignalSpy cleaned(&provider, &ResidueProvider::cleanFinished);
        answerNextDialog("confirmButton", [&lines](QDialog* d) { lines = dialogLines(d); });
        clean->click();
        QCOMPARE(lines.size(), 4);
        // The folder as the build really uses it; on Windows the design's own words.
        QVERIFY2(lines[2].startsWith(QStringLiteral("· 注册表项：先导出 .reg 备份到 ")) &&
                     lines[2].endsWith(QStringLiteral("…，再删除")),
                 qPrintable(lines[2]));
#ifdef _WIN32
        QCOMPARE(lines[2], QStringLiteral("· 注册表项：先导出 .reg 备份到 %APPDATA%\\Kelvane\\backups\\…，再删除"));
#else
        QVERIFY(lines[2].contains(QString::fromStdString(AppPaths::registryBackupDir())));
#endif
        QVERIFY(cleaned.wait(5000));
        QCOMPARE(child<QLabel>(&page, "reportDetail")->text(),
                 QStringLiteral("注册表备份：C:\\Users\\me\\AppData\\Roaming\\Kelvane\\backups\\1"));
        QVERIFY(child(&page, "reportBanner")->isVisible());
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included after
// it.
QTEST_MAIN(JunkResiduePagesTest)
#include "junk_residue_pages_test.moc"
