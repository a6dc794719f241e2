#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "platform/hashing/file_hasher.h"
#include "holder_fakes.h"
#include "page_driver.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/style/app_style.h"
#include "support/fake_file_system.h"
#include "support/forwarding_file_system.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

// The real file system, except that listing waits until the test opens the gate.
class GatedFileSystem final : public ForwardingFileSystem {
public:
    Gate gate;
    using ForwardingFileSystem::list;
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override {
        gate.wait();
        return ForwardingFileSystem::list(dir, expected);
    }
};

const RecycleMove kNoMove = [](const std::string&) { return false; };

// Clicks the "更多" button of the tile in `row` and returns the menu it opened.
QMenu* openTileMenu(QListView* list, int row) {
    const QRect tile = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(tile.right() - 12 - 14, tile.center().y()));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* action(QMenu* menu, const QString& text) {
    for (QAction* entry : menu->actions())
        if (entry->text() == text) return entry;
    return nullptr;
}

// The size chips drawn in the chosen colour of the window's style.
QStringList chipsDrawnChosen(QWidget* page) {
    QStringList chosen;
    for (QPushButton* chip : page->findChildren<QPushButton*>(QStringLiteral("sizeChip"))) {
        const QImage image = chip->grab().toImage();
        if (image.pixelColor(6, image.height() / 2) == AppStyle::color(QStringLiteral("secondaryContainer")))
            chosen << chip->text();
    }
    return chosen;
}

}  // namespace

class FilePagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        AppStyle::install(*qApp);
        ThemeProvider theme(_preferences, [] { return false; });
        AppStyle::apply(theme.colors());
    }

    void largeFileBlankRootOnlyShowsTheSnackBar() {
        LargeFileProvider provider;
        LargeFileScreen page(provider);
        QSignalSpy snack(&page, &LargeFileScreen::snackBarRequested);
        child<QLineEdit>(&page, "rootField")->setText(QStringLiteral("   "));
        child<QLineEdit>(&page, "extensionField")->setText(QStringLiteral("iso"));
        child<QPushButton>(&page, "scanButton")->click();
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("请先填写扫描根目录"));
        QCOMPARE(snack[0][1].toInt(), 4000);
        QCOMPARE(int(provider.status()), int(LargeFileStatus::idle));
        QVERIFY(provider.extensions().empty());
    }

    void largeFilePageDuringAndAfterASearch() {
        TempDir dir;
        GatedFileSystem fs;
        LargeFileProvider provider(fs, kNoMove);
        LargeFileScreen page(provider);
        page.resize(900, 700);
        page.show();
        QCOMPARE(chipsDrawnChosen(&page), QStringList{QStringLiteral("≥ 100 MB")});
        QCOMPARE(child<QLabel>(&page, "emptyText")->text(), QStringLiteral("尚未扫描"));
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        child<QLineEdit>(&page, "rootField")->setText(QString::fromStdString(dir.path()));
        QTest::keyClick(child<QLineEdit>(&page, "rootField"), Qt::Key_Return);
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanning));
        QCOMPARE(child<QPushButton>(&page, "scanButton")->text(), QStringLiteral("停止扫描"));
        QVERIFY(!child(&page, "filterCard")->isEnabled());
        provider.toggle("C:\\ticked-by-hand.iso", true);
        QVERIFY(!child<QPushButton>(&page, "cleanButton")->isEnabled());
        QCOMPARE(child<QPushButton>(&page, "cleanButton")->text(), QStringLiteral("清理选中 (1)"));
        fs.gate.open();
        QVERIFY(finished.wait(5000));
        QCOMPARE(child<QPushButton>(&page, "scanButton")->text(), QStringLiteral("开始扫描"));
        QCOMPARE(child<QLabel>(&page, "emptyText")->text(), QStringLiteral("未找到符合条件的大文件"));
        QCOMPARE(child<QLabel>(&page, "statusLine")->text(),
                 QStringLiteral("扫描完成：0 个文件 · 合计 0 B（≥ 100.00 MB）"));
    }

    void largeFileStopKeepsWhatWasFound() {
        TempDir dir;
        GatedFileSystem fs;
        LargeFileProvider provider(fs, kNoMove);
        LargeFileScreen page(provider);
        child<QLineEdit>(&page, "rootField")->setText(QString::fromStdString(dir.path()));
        child<QPushButton>(&page, "scanButton")->click();
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        fs.gate.open();  // the stop below then joins a walk that can end
        child<QPushButton>(&page, "scanButton")->click();
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanned));
        QCOMPARE(finished.count(), 1);
    }

    // The tile's "更多" menu opens without blocking; copy puts the path on the
    // clipboard, remove takes only that row off the list and leaves the file.
    void largeFileTileMenuCopiesAndRemoves() {
        TempDir dir;
        for (int i = 1; i <= 3; ++i) dir.writeFile("f" + std::to_string(i) + ".iso", 1000 * i);
        LargeFileProvider provider(platform::realFileSystem(), kNoMove);
        provider.setMinBytes(1);
        LargeFileScreen page(provider);
        page.resize(900, 700);
        page.show();
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        child<QLineEdit>(&page, "rootField")->setText(QString::fromStdString(dir.path()));
        child<QPushButton>(&page, "scanButton")->click();
        QVERIFY(finished.wait(5000));
        auto* list = child<QListView>(&page, "fileList");
        QCOMPARE(list->model()->rowCount(), 3);  // largest first: f3, f2, f1
        QSignalSpy snack(&page, &LargeFileScreen::snackBarRequested);

        QMenu* menu = openTileMenu(list, 1);
        QVERIFY(menu);
        action(menu, QStringLiteral("复制路径"))->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(dir.join("f2.iso")));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("已复制路径"));
        QCOMPARE(snack[0][1].toInt(), 1000);

        menu = openTileMenu(list, 1);
        QVERIFY(menu);
        action(menu, QStringLiteral("从列表移除"))->trigger();
        menu->close();
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(provider.items().front().path, dir.join("f3.iso"));
        QCOMPARE(provider.items().back().path, dir.join("f1.iso"));
        QVERIFY(fs::exists(fs::u8path(dir.join("f2.iso"))));
    }

    void duplicateRowCopyButtonPutsThatPathOnTheClipboard() {
        TempDir dir;
        for (const char* name : {"a.bin", "b.bin"}) dir.writeFile(name, 2048, 'k');
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(), kNoMove);
        provider.setMinBytes(1);
        DuplicateFilesScreen page(provider);
        page.resize(900, 700);
        page.show();
        QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
        child<QPlainTextEdit>(&page, "directoriesField")->setPlainText(QString::fromStdString(dir.path()));
        child<QPushButton>(&page, "scanButton")->click();
        QVERIFY(finished.wait(5000));
        auto* list = child<QListView>(&page, "groupList");
        QVERIFY(list);
        QSignalSpy snack(&page, &DuplicateFilesScreen::snackBarRequested);
        // The copy button sits at the right end of the second path's row.
        const QRect tile = list->visualRect(list->model()->index(0, 0));
        const int line = list->fontMetrics().height();
        const int rowsTop = tile.top() + 4 + 12 + 2 * line + 8;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(tile.right() - 12 - 14, rowsTop + (line + 8) + (line + 8) / 2));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(provider.groups()[0].paths[1]));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("已复制路径"));
        QCOMPARE(int(provider.selectedCount()), 1);  // the tick stays as it was
    }

    void directoriesFieldSplitsAtSemicolonsAndLines() {
        QCOMPARE(DuplicateFilesScreen::splitDirectories(QStringLiteral("D:\\A;\nD:\\B;")),
                 (QStringList{QStringLiteral("D:\\A"), QStringLiteral("D:\\B")}));
        QCOMPARE(DuplicateFilesScreen::splitDirectories(QStringLiteral(" ;\n ;; \n")), QStringList{});
        QCOMPARE(DuplicateFilesScreen::splitDirectories(QStringLiteral("  C:\\My Files  ")),
                 QStringList{QStringLiteral("C:\\My Files")});

        DuplicateProvider provider;
        DuplicateFilesScreen page(provider);
        page.show();
        QCOMPARE(chipsDrawnChosen(&page), QStringList{QStringLiteral("≥ 1 MB")});
        QSignalSpy snack(&page, &DuplicateFilesScreen::snackBarRequested);
        child<QPlainTextEdit>(&page, "directoriesField")->setPlainText(QStringLiteral(" ;\n ; "));
        child<QPushButton>(&page, "scanButton")->click();
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("请填写至少一个扫描目录"));
        QCOMPARE(snack[0][1].toInt(), 4000);
        QCOMPARE(int(provider.status()), int(DuplicateStatus::idle));
    }

    void duplicatePageEnumeratesThenRefusesAnUnsafeClean() {
        TempDir dir;
        for (const char* name : {"a.bin", "b.bin"}) dir.writeFile(name, 2048, 'k');
        GatedFileSystem fs;
        DuplicateProvider provider(fs, platform::realFileHasher(), kNoMove);
        provider.setMinBytes(1);
        DuplicateFilesScreen page(provider);
        page.resize(900, 700);
        page.show();
        QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
        child<QPlainTextEdit>(&page, "directoriesField")->setPlainText(QString::fromStdString(dir.path()) + ";\n");
        child<QPushButton>(&page, "scanButton")->click();
        QCOMPARE(child<QLabel>(&page, "statusLine")->text(), QStringLiteral("扫描中：正在枚举…"));
        QCOMPARE(child<QPushButton>(&page, "scanButton")->text(), QStringLiteral("停止扫描"));
        fs.gate.open();
        QVERIFY(finished.wait(5000));
        QVERIFY(
            child<QLabel>(&page, "statusLine")->text().startsWith(QStringLiteral("1 组 / 2 文件 · 可释放 2.00 KB")));
        QCOMPARE(child<QLabel>(&page, "groupCount")->text(), QStringLiteral("共 1 组"));

        for (const std::string& path : provider.groups()[0].paths) provider.toggle(path, true);
        auto* clean = child<QPushButton>(&page, "cleanButton");
        QVERIFY(clean->isEnabled());
        QSignalSpy snack(&page, &DuplicateFilesScreen::snackBarRequested);
        clean->click();  // no dialog opens: the click returns at once
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("某组所有副本都被勾选 —— 至少保留一份"));
        QCOMPARE(int(provider.status()), int(DuplicateStatus::scanned));
    }

    // What a search could not cover shows on the status line, and a root
    // that was not searched shows its reason, never "0 files found".
    void filePagesSayWhatTheSearchCouldNotCover() {
        FakeFileSystem disk;
        disk.addFile(nativePath("/r/a.bin"), 4096);
        disk.failListing(nativePath("/r/locked"), "Access is denied");
        struct Case {
            std::string root;
            QString shown;
        };
        const Case cases[] = {
            {nativePath("/r"), QStringLiteral("1 个文件夹无法读取，结果不完整")},
            {nativePath("/nope"), QStringLiteral("文件夹不存在")},
        };
        for (const Case& c : cases) {
            LargeFileProvider large(disk, kNoMove);
            LargeFileScreen largePage(large);
            QSignalSpy largeDone(&large, &LargeFileProvider::scanFinished);
            child<QLineEdit>(&largePage, "rootField")->setText(QString::fromStdString(c.root));
            child<QPushButton>(&largePage, "scanButton")->click();
            QVERIFY(largeDone.wait(5000));
            const QString largeStatus = child<QLabel>(&largePage, "statusLine")->text();
            QVERIFY2(largeStatus.contains(c.shown), qPrintable(largeStatus));

            DuplicateProvider dups(disk, platform::realFileHasher(), kNoMove);
            DuplicateFilesScreen dupsPage(dups);
            QSignalSpy dupsDone(&dups, &DuplicateProvider::scanFinished);
            child<QPlainTextEdit>(&dupsPage, "directoriesField")->setPlainText(QString::fromStdString(c.root));
            child<QPushButton>(&dupsPage, "scanButton")->click();
            QVERIFY(dupsDone.wait(5000));
            const QString dupsStatus = child<QLabel>(&dupsPage, "statusLine")->text();
            QVERIFY2(dupsStatus.contains(c.shown), qPrintable(dupsStatus));
        }
    }

private:
    TempDir _settingsDir;
    QSettings _preferences{QString::fromStdString(_settingsDir.join("preferences.ini")), QSettings::IniFormat};
};

QTEST_MAIN(FilePagesTest)
#include "file_pages_test.moc"
