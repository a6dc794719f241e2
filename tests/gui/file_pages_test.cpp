#include <QClipboard>
#include <QFileDialog>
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
#include <QTimer>
#include <filesystem>

#include "platform/hashing/file_hasher.h"
#include "holder_fakes.h"
#include "page_driver.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/large_file_screen.h"
#include "presentation/style/app_style.h"
#include "presentation/widgets/show_in_folder.h"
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
    // Stays shut until a test calls open(). A search on this file system cannot finish before
    // that, so open the gate before waiting for scanFinished.
    Gate gate;
    using ForwardingFileSystem::list;
    // Declaring list here hides whatever the base class declares under that name; the using line
    // above makes those overloads callable again.
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override {
        // Blocks the thread that does the listing before anything is read. This works only because
        // the search runs off the test's thread; otherwise the test could never reach gate.open().
        gate.wait();
        return ForwardingFileSystem::list(dir, expected);
    }
};

// Reports failure for any path and touches nothing, so each ticked file in a clean counts as
// refused and stays on disk.
const RecycleMove kNoMove = [](const std::string&) { return false; };

// Clicks the "更多" button of the tile in `row` and returns the menu it opened.
QMenu* openTileMenu(QListView* list, int row) {
    // visualRect answers in viewport coordinates, which is why the click below goes to the
    // viewport and not to the list itself. The page must be shown and sized first, or the
    // rectangle is of no use.
    const QRect tile = list->visualRect(list->model()->index(row, 0));
    // Aims 26 pixels in from the tile's right edge, halfway down: with right() at 880 the click
    // lands at x 854. Moving the button in the tile's layout means changing these offsets too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(tile.right() - 12 - 14, tile.center().y()));
    // Gives null when no popup is open or the popup is not a QMenu. Callers close each menu before
    // opening the next, so the active popup is the one just opened.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Compares the whole label, so a reworded menu entry has to be reworded in the tests as well.
QAction* action(QMenu* menu, const QString& text) {
    for (QAction* entry : menu->actions())
        if (entry->text() == text) return entry;
    return nullptr;
}

// The size chips drawn in the chosen colour of the window's style.
QStringList chipsDrawnChosen(QWidget* page) {
    QStringList chosen;
    for (QPushButton* chip : page->findChildren<QPushButton*>(QStringLiteral("sizeChip"))) {
        // Renders the chip and looks at the picture, so the test covers what the style sheet
        // really paints and not merely the button's checked state.
        const QImage image = chip->grab().toImage();
        // Samples a single pixel near the left edge at half height, for example (6, 16) in an
        // image 32 high. The comparison is exact, so the spot must hit plain background, not text
        // or a smoothed border.
        if (image.pixelColor(6, image.height() / 2) == AppStyle::color(QStringLiteral("secondaryContainer")))
            chosen << chip->text();
    }
    return chosen;
}

}  // namespace

// Qt Test runs each private slot as a test of its own and initTestCase once before them. A failing
// QVERIFY or QCOMPARE returns from the function it stands in, so later lines of that slot are
// skipped.
class FilePagesTest : public QObject {
    Q_OBJECT

private slots:
    // The style has to be in place before a page is built, since chipsDrawnChosen compares painted
    // pixels with AppStyle's colours.
    void initTestCase() {
        AppStyle::install(*qApp);
        // Reads its preferences from the ini file in the temporary folder, so a theme saved by
        // whoever runs the tests has no say in the colours.
        ThemeProvider theme(_preferences, [] { return false; });
        AppStyle::apply(theme.colors());
    }

    void largeFileBlankRootOnlyShowsTheSnackBar() {
        LargeFileProvider provider;
        LargeFileScreen page(provider);
        QSignalSpy snack(&page, &LargeFileScreen::snackBarRequested);
        // Three spaces must count as no root at all, just like an empty field.
        child<QLineEdit>(&page, "rootField")->setText(QStringLiteral("   "));
        // Filled in so that the last check means something: a refused search must not hand the
        // filters to the provider either.
        child<QLineEdit>(&page, "extensionField")->setText(QStringLiteral("iso"));
        child<QPushButton>(&page, "scanButton")->click();
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("请先填写扫描根目录"));
        QCOMPARE(snack[0][1].toInt(), 4000);
        // The casts to int let QCOMPARE print both values when they differ.
        QCOMPARE(int(provider.status()), int(LargeFileStatus::idle));
        QVERIFY(provider.extensions().empty());
    }

    void largeFilePageDuringAndAfterASearch() {
        TempDir dir;
        // Within this test fs names this object and hides the namespace alias. It is declared
        // before the provider and the page, so it is destroyed after them.
        GatedFileSystem fs;
        LargeFileProvider provider(fs, kNoMove);
        LargeFileScreen page(provider);
        page.resize(900, 700);
        page.show();
        QCOMPARE(chipsDrawnChosen(&page), QStringList{QStringLiteral("≥ 100 MB")});
        QCOMPARE(child<QLabel>(&page, "emptyText")->text(), QStringLiteral("尚未扫描"));
        // The spy must exist before the signal can fire, as it does not see earlier emissions.
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        child<QLineEdit>(&page, "rootField")->setText(QString::fromStdString(dir.path()));
        // Return in the root field has to start the search just as the button does.
        QTest::keyClick(child<QLineEdit>(&page, "rootField"), Qt::Key_Return);
        // The shut gate makes this stable: the search cannot finish while the checks down to
        // gate.open() run.
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanning));
        QCOMPARE(child<QPushButton>(&page, "scanButton")->text(), QStringLiteral("停止扫描"));
        QVERIFY(!child(&page, "filterCard")->isEnabled());
        // Ticks a path that no search has found. The count on the button follows the selection at
        // once, yet the button stays disabled while the search runs.
        provider.toggle("C:\\ticked-by-hand.iso", true);
        QVERIFY(!child<QPushButton>(&page, "cleanButton")->isEnabled());
        QCOMPARE(child<QPushButton>(&page, "cleanButton")->text(), QStringLiteral("清理选中 (1)"));
        fs.gate.open();
        // wait() runs the event loop, which lets the result reach the page before the labels are
        // read.
        QVERIFY(finished.wait(5000));
        QCOMPARE(child<QPushButton>(&page, "scanButton")->text(), QStringLiteral("开始扫描"));
        QCOMPARE(child<QLabel>(&page, "emptyText")->text(), QStringLiteral("未找到符合条件的大文件"));
        // The temporary folder is empty, hence 0 files and 0 B. The limit reads 100.00 MB here but
        // 100 MB on the chip, so the two texts are formatted differently.
        QCOMPARE(child<QLabel>(&page, "statusLine")->text(),
                 QStringLiteral("扫描完成：0 个文件 · 合计 0 B（≥ 100.00 MB） · ") + appText("engine.walk"));
    }

    void largeFileStopKeepsWhatWasFound() {
        TempDir dir;
        GatedFileSystem fs;
        LargeFileProvider provider(fs, kNoMove);
        LargeFileScreen page(provider);
        child<QLineEdit>(&page, "rootField")->setText(QString::fromStdString(dir.path()));
        child<QPushButton>(&page, "scanButton")->click();
        // Still early enough, because the walk cannot end while the gate is shut.
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        fs.gate.open();  // the stop below then joins a walk that can end
        // The same button now stops the search. No event loop runs between this click and the
        // checks, so the status and the signal must both be settled by the time click() returns.
        child<QPushButton>(&page, "scanButton")->click();
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanned));
        QCOMPARE(finished.count(), 1);
    }

    // The tile's "更多" menu opens without blocking; copy puts the path on the
    // clipboard, remove takes only that row off the list and leaves the file.
    void largeFileTileMenuCopiesAndRemoves() {
        TempDir dir;
        // Sizes of 1000, 2000 and 3000 bytes give each file a fixed place in the list.
        for (int i = 1; i <= 3; ++i) dir.writeFile("f" + std::to_string(i) + ".iso", 1000 * i);
        LargeFileProvider provider(platform::realFileSystem(), kNoMove);
        // Without this the default limit of 100 MB would leave all three files out.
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

        // Row 1 is f2, the middle one, so acting on the wrong row would show up in the path
        // checks.
        QMenu* menu = openTileMenu(list, 1);
        QVERIFY(menu);
        action(menu, QStringLiteral("复制路径"))->trigger();
        // Triggering the action from code does not close the popup, and one left open would get in
        // the way of the next click.
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(dir.join("f2.iso")));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("已复制路径"));
        QCOMPARE(snack[0][1].toInt(), 1000);

        std::vector<std::string> shown;
        // Replaces the call to the shell, so no folder window opens and the requested paths can be
        // compared.
        setFolderOpener([&shown](const std::string& path) {
            shown.push_back(path);
            return shown.size() == 1;  // the second time the shell will not
        });
        menu = openTileMenu(list, 1);
        QVERIFY(menu);
        action(menu, QStringLiteral("在文件夹中显示"))->trigger();
        menu->close();
        menu = openTileMenu(list, 0);
        action(menu, QStringLiteral("在文件夹中显示"))->trigger();
        menu->close();
        // Takes the lambda out again, because it refers to a local variable that ends with this
        // test.
        setFolderOpener({});
        QCOMPARE(shown, (std::vector<std::string>{dir.join("f2.iso"), dir.join("f3.iso")}));
        // One message came from copying and one from the folder that failed to open; the folder
        // that did open adds none.
        QCOMPARE(snack.count(), 2);
        QCOMPARE(snack[1][0].toString(),
                 QStringLiteral("无法打开文件夹：") + QString::fromStdString(dir.join("f3.iso")));

        menu = openTileMenu(list, 1);
        QVERIFY(menu);
        action(menu, QStringLiteral("从列表移除"))->trigger();
        menu->close();
        QCOMPARE(list->model()->rowCount(), 2);
        // With f2 gone the order is f3, f1, so checking both ends covers the whole list.
        QCOMPARE(provider.items().front().path, dir.join("f3.iso"));
        QCOMPARE(provider.items().back().path, dir.join("f1.iso"));
        QVERIFY(fs::exists(fs::u8path(dir.join("f2.iso"))));
    }

    void duplicateRowCopyButtonPutsThatPathOnTheClipboard() {
        TempDir dir;
        // Same size and same fill byte make the two files identical, so they form one group.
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
        // The layout is worked out from the font height so the click still lands when the font
        // differs. With a line of 16, the rows start 4 + 12 + 32 + 8 = 56 below the tile's top and
        // each is 24 high, so the middle of the second row is at 56 + 24 + 12 = 92.
        const int line = list->fontMetrics().height();
        const int rowsTop = tile.top() + 4 + 12 + 2 * line + 8;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(tile.right() - 12 - 14, rowsTop + (line + 8) + (line + 8) / 2));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(provider.groups()[0].paths[1]));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("已复制路径"));
        QCOMPARE(int(provider.selectedCount()), 1);  // the tick stays as it was

        // Beside it, the folder button hands that path to the shell.
        std::vector<std::string> shown;
        setFolderOpener([&shown](const std::string& path) {
            shown.push_back(path);
            return true;
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(tile.right() - 12 - 14 - 28, rowsTop + (line + 8) + (line + 8) / 2));
        setFolderOpener({});
        QCOMPARE(shown, std::vector<std::string>{provider.groups()[0].paths[1]});
        // A click that also reached the row would flip a tick and turn the count into 0 or 2.
        QCOMPARE(int(provider.selectedCount()), 1);
    }

#ifndef _WIN32
    // Windows opens its own picker, which a test cannot answer; elsewhere
    // Qt's dialog stands in and shows the same wiring.
    void browseFillsTheRootFieldsWithTheChosenFolder() {
        TempDir dir;
        const QString chosen = QString::fromStdString(dir.path());
        // Has to be called before the browse click. That click blocks inside the modal dialog, and
        // the queued timer then fires in the dialog's own event loop.
        const auto pick = [&chosen] {
            QTimer::singleShot(0, [&chosen] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->setDirectory(chosen);
                dialog->selectFile(chosen);
                // QFileDialog declares accept() protected, so it is invoked by name through the
                // meta-object system.
                QMetaObject::invokeMethod(dialog, "accept");
            });
        };
        LargeFileProvider large;
        LargeFileScreen largePage(large);
        largePage.show();
        pick();
        child<QPushButton>(&largePage, "browseButton")->click();
        QCOMPARE(child<QLineEdit>(&largePage, "rootField")->text(), chosen);

        DuplicateProvider duplicates;
        DuplicateFilesScreen duplicatePage(duplicates);
        duplicatePage.show();
        child<QPlainTextEdit>(&duplicatePage, "directoriesField")->setPlainText(QStringLiteral("/first"));
        pick();
        child<QPushButton>(&duplicatePage, "browseButton")->click();
        // Unlike the single root field, this one keeps what was typed and adds the chosen folder
        // on a new line.
        QCOMPARE(child<QPlainTextEdit>(&duplicatePage, "directoriesField")->toPlainText(),
                 QStringLiteral("/first\n") + chosen);
    }
#endif

    void directoriesFieldSplitsAtSemicolonsAndLines() {
        // Cutting at both separators gives D:\A, an empty piece, D:\B and another empty piece; the
        // empty ones are dropped and two folders remain.
        QCOMPARE(DuplicateFilesScreen::splitDirectories(QStringLiteral("D:\\A;\nD:\\B;")),
                 (QStringList{QStringLiteral("D:\\A"), QStringLiteral("D:\\B")}));
        QCOMPARE(DuplicateFilesScreen::splitDirectories(QStringLiteral(" ;\n ;; \n")), QStringList{});
        // Blanks are trimmed at the ends only, so a folder name with a space inside stays whole.
        QCOMPARE(DuplicateFilesScreen::splitDirectories(QStringLiteral("  C:\\My Files  ")),
                 QStringList{QStringLiteral("C:\\My Files")});

        DuplicateProvider provider;
        DuplicateFilesScreen page(provider);
        page.show();
        QCOMPARE(chipsDrawnChosen(&page), QStringList{QStringLiteral("≥ 1 MB")});
        QSignalSpy snack(&page, &DuplicateFilesScreen::snackBarRequested);
        // Not an empty text, but it splits into no folders, so the page must refuse it and leave
        // the provider idle.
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
        // The trailing separator and line break must not turn into a second, empty root.
        child<QPlainTextEdit>(&page, "directoriesField")->setPlainText(QString::fromStdString(dir.path()) + ";\n");
        child<QPushButton>(&page, "scanButton")->click();
        // The gate holds the walk at its first listing, so the page is sure to be in the
        // enumerating phase here.
        QCOMPARE(child<QLabel>(&page, "statusLine")->text(), QStringLiteral("扫描中：正在枚举…"));
        QCOMPARE(child<QPushButton>(&page, "scanButton")->text(), QStringLiteral("停止扫描"));
        fs.gate.open();
        QVERIFY(finished.wait(5000));
        // Keeping one of two 2048-byte copies frees 2048 bytes, shown as 2.00 KB. Only the start
        // of the line is compared; what follows is left open.
        QVERIFY(
            child<QLabel>(&page, "statusLine")->text().startsWith(QStringLiteral("1 组 / 2 文件 · 可释放 2.00 KB")));
        QCOMPARE(child<QLabel>(&page, "groupCount")->text(), QStringLiteral("共 1 组"));

        // Passing true sets the tick and does not flip it, so a copy that is already ticked stays
        // ticked and the whole group ends up selected.
        for (const std::string& path : provider.groups()[0].paths) provider.toggle(path, true);
        auto* clean = child<QPushButton>(&page, "cleanButton");
        // The button is not what guards the last copy: it stays enabled, and the refusal comes on
        // the click.
        QVERIFY(clean->isEnabled());
        QSignalSpy snack(&page, &DuplicateFilesScreen::snackBarRequested);
        clean->click();  // no dialog opens: the click returns at once
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("某组所有副本都被勾选 —— 至少保留一份"));
        // Still scanned, so the refused clean never began and the results remain usable.
        QCOMPARE(int(provider.status()), int(DuplicateStatus::scanned));
    }

    // A folder that is not there is no empty result: both search pages say
    // which folder and show no "scan complete" count.
    void aRootThatIsNotThereIsAnErrorOnBothSearchPages() {
        TempDir dir;
        // The parent folder exists but nothing was created under this name, so the root itself is
        // what is missing.
        const QString missing = QString::fromStdString(dir.join("not-there"));
        const QString expected = QStringLiteral("出错：文件夹不存在：") + missing;
        {
            LargeFileProvider provider(platform::realFileSystem(), kNoMove);
            LargeFileScreen page(provider);
            QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
            child<QLineEdit>(&page, "rootField")->setText(missing);
            child<QPushButton>(&page, "scanButton")->click();
            // A failed search also ends with scanFinished; the status tells the two outcomes
            // apart.
            QVERIFY(finished.wait(5000));
            QCOMPARE(int(provider.status()), int(LargeFileStatus::error));
            QCOMPARE(child<QLabel>(&page, "statusLine")->text(), expected);
            QCOMPARE(child<QLabel>(&page, "emptyText")->text(), expected);
        }
        {
            TempDir present;
            DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(), kNoMove);
            DuplicateFilesScreen page(provider);
            QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
            // One good folder beside it does not make the search whole.
            child<QPlainTextEdit>(&page, "directoriesField")
                ->setPlainText(QString::fromStdString(present.path()) + u'\n' + missing);
            child<QPushButton>(&page, "scanButton")->click();
            QVERIFY(finished.wait(5000));
            QCOMPARE(int(provider.status()), int(DuplicateStatus::error));
            // The same text as for a single root: just the missing folder is named, not the good
            // one.
            QCOMPARE(child<QLabel>(&page, "statusLine")->text(), expected);
            QCOMPARE(child<QLabel>(&page, "emptyText")->text(), expected);
        }
    }

    // Every file the Recycle Bin refused is named with its reason, and a
    // clean that moved nothing carries no success mark.
    void reportCardNamesEachRefusedFileWithItsReason() {
        TempDir dir;
        for (int i = 1; i <= 4; ++i) dir.writeFile("f" + std::to_string(i) + ".iso", 1000 * i);
        LargeFileProvider provider(platform::realFileSystem(), kNoMove);
        provider.setMinBytes(1);
        LargeFileScreen page(provider);
        page.resize(900, 700);
        page.show();
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        child<QLineEdit>(&page, "rootField")->setText(QString::fromStdString(dir.path()));
        child<QPushButton>(&page, "scanButton")->click();
        QVERIFY(finished.wait(5000));
        provider.toggleAll(true);
        QSignalSpy cleaned(&provider, &LargeFileProvider::cleanFinished);
        // Set up before the click, since the confirmation dialog appears as a result of it.
        answerNextDialog("confirmButton");
        child<QPushButton>(&page, "cleanButton")->click();
        // The clean may already be done when click() returns. wait() only notices a further signal
        // and would then run into its timeout, so the count is checked first.
        QVERIFY(cleaned.count() == 1 || cleaned.wait(5000));

        auto* banner = child<QWidget>(&page, "reportBanner");
        QVERIFY(banner->isVisible());
        // kNoMove refuses all four ticked files, so the banner must speak of a clean that did not
        // succeed.
        QCOMPARE(child<QLabel>(banner, "reportText")->text(), QStringLiteral("清理未完成：4 项均未能移入回收站"));
        QCOMPARE(child<QLabel>(banner, "reportIcon")->property("symbol").toString(), QStringLiteral("error"));
        // Four failures fold behind a button that counts them.
        auto* lines = child<QLabel>(banner, "failureLines");
        auto* toggle = child<QPushButton>(banner, "failureToggle");
        QVERIFY(!lines->isVisible());
        QCOMPARE(toggle->text(), QStringLiteral("查看失败的 4 项"));
        toggle->click();
        QVERIFY(lines->isVisible());
        // Looks for each full path together with its reason, so a list that names only some of the
        // files fails. The label's text is printed when one is missing.
        for (int i = 1; i <= 4; ++i)
            QVERIFY2(lines->text().contains(QString::fromStdString(dir.join("f" + std::to_string(i) + ".iso")) +
                                            QStringLiteral(" — 移入回收站失败")),
                     qPrintable(lines->text()));
        QCOMPARE(toggle->text(), QStringLiteral("收起失败列表"));
    }

    // What a search could not cover shows on the status line, and a root
    // that was not searched shows its reason, never "0 files found".
    void filePagesSayWhatTheSearchCouldNotCover() {
        FakeFileSystem disk;
        // At 4096 bytes the file is below the default limits of both pages, which stay unchanged
        // here. The checks concern the note on coverage, not the files found.
        disk.addFile(nativePath("/r/a.bin"), 4096);
        disk.failListing(nativePath("/r/locked"), "Access is denied");
        struct Case {
            std::string root;
            QString shown;
        };
        // The first root exists but holds one folder that cannot be listed; the second is not on
        // the fake disk at all. Both pages must show the same wording for each.
        const Case cases[] = {
            {nativePath("/r"), QStringLiteral("1 个文件夹无法读取，结果不完整")},
            {nativePath("/nope"), QStringLiteral("文件夹不存在")},
        };
        for (const Case& c : cases) {
            // Built anew for each case, so no status from the previous root can satisfy the check.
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
    // Must stay above _preferences: members are built in declaration order and the path below
    // needs this folder. They are destroyed in reverse, so QSettings can still write its file
    // before the folder goes.
    TempDir _settingsDir;
    QSettings _preferences{QString::fromStdString(_settingsDir.join("preferences.ini")), QSettings::IniFormat};
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(FilePagesTest)
#include "file_pages_test.moc"
