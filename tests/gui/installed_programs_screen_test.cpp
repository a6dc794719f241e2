/*
 * Drives the installed programs page as a user would: typing in the search field, clicking the
 * buttons drawn in a row, and answering the uninstall dialog. `Page` shows a real screen over a
 * provider, and most tests give that provider a fixed list, then wait for it to be loaded before
 * touching any row. Results are read from child widgets found by object name and from the screen's
 * snack bar signal. The first test reads a planted registry file instead.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "core/i18n/app_localizations.h"
#include "disk_map_test_support.h"
#include "presentation/delegates/installed_program_delegate.h"
#include "presentation/models/installed_programs_model.h"
#include "presentation/providers/installed_programs_provider.h"
#include "presentation/screens/installed_programs_screen.h"

namespace kelvane {
namespace {

using Status = InstalledProgramsProvider::Status;

// Looks up the expected text in the application's own tables, so these checks follow a changed
// translation; the texts written out in the tests do not.
QString text(const char* language, const char* key, const AppLocalizations::Params& params = {}) {
    return QString::fromStdString(AppLocalizations(language).t(key, params));
}

// The key path ends in the program's name, which lets a test predict what the menu copies. No
// uninstall command is passed as nullopt.
InstalledProgram program(std::string name, std::optional<std::string> uninstall) {
    InstalledProgram p;
    p.name = std::move(name);
    p.keyPath = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + p.name;
    p.uninstallString = std::move(uninstall);
    return p;
}

// `env` is declared before `screen` because the screen is built with its theme; members are
// created in this order and destroyed in reverse. The provider belongs to the test and must
// outlive the page.
struct Page {
    Page(InstalledProgramsProvider& provider, const QString& language = QStringLiteral("zh"))
        : env(language), screen(provider, env.theme) {
        // Sized and shown right away, since the row rectangles used for clicking need a laid-out
        // list.
        screen.resize(900, 600);
        screen.show();
    }
    test::PageEnvironment env;
    InstalledProgramsScreen screen;

    // The page of the stack now showing: the busy indicator, the message or the list, depending on
    // the state.
    QWidget* body() { return screen.findChild<QStackedWidget*>("programs.body")->currentWidget(); }
    QString message() { return screen.findChild<QLabel*>("programs.message")->text(); }
    QString count() { return screen.findChild<QLabel*>("programs.count")->text(); }
    // In viewport coordinates, which is why click() sends its events to the viewport and not to
    // the list itself.
    QRect rowRect(int row) { return screen.list()->visualRect(screen.list()->model()->index(row, 0)); }
    void click(QPoint point) { QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, point); }
};

}  // namespace

class InstalledProgramsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The only test whose provider gets no loader, so it reads the registry by its default way.
    void firstOpenLoadsFromTheRegistryOnce() {
#ifdef _WIN32
        QSKIP("the planted programs live in the stand-in registry file of the Linux build");
#endif
        // The registry file named by KELVANE_REGISTRY_FILE (written by main).
        InstalledProgramsProvider provider;
        Page page(provider);
        // Loading may or may not have begun by now, and the busy indicator has to show in both
        // states.
        QVERIFY(provider.status() == Status::idle || provider.status() == Status::loading);
        QVERIFY(page.body()->findChild<QWidget*>("busyIndicator"));
        QTRY_COMPARE(provider.status(), Status::loaded);
        QCOMPARE(page.body(), static_cast<QWidget*>(page.screen.list()));
        QCOMPARE(page.count(), text("zh", "programs.count", {{"n", "2"}}));
        const QAbstractItemModel* model = page.screen.list()->model();
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Foo Editor"));
        const QStringList details = page.screen.delegate()->detailLines(model->index(0, 0));
        // One line per known detail, in this order. The second program has none of them and must
        // give no lines at all, not empty labels.
        QCOMPARE(details,
                 (QStringList{"发行商: Foo Corp", "版本: 1.2.3", "安装位置: c:\\foo", "安装日期: 2024-03-07"}));
        QCOMPARE(model->index(0, 0).data(InstalledProgramsModel::SizeTextRole).toString(), QStringLiteral("1.00 MB"));
        QVERIFY(page.screen.delegate()->detailLines(model->index(1, 0)).isEmpty());

        // Attached after loading, so it counts only what hiding, showing and a second screen on
        // the same provider cause.
        QSignalSpy notified(&provider, &InstalledProgramsProvider::changed);
        page.screen.hide();
        page.screen.show();
        InstalledProgramsScreen again(provider, page.env.theme);
        again.show();
        // Gives a wrongly started reload time to announce itself before the count is checked.
        QTest::qWait(20);
        QCOMPARE(notified.count(), 0);
    }

    // Runs the test once for each language, since both the message and the count are translated.
    void aQueryMatchingNothingShowsNoDataAndZero_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("zh") << "zh";
        QTest::newRow("en") << "en";
    }
    void aQueryMatchingNothingShowsNoDataAndZero() {
        QFETCH(QString, language);
        InstalledProgramsProvider provider([] { return std::vector{program("Alpha", "a.exe")}; });
        Page page(provider, language);
        QTRY_COMPARE(provider.status(), Status::loaded);
        // Typed into the field rather than set on the provider, so the link between the two is
        // tested. The query is checked at once, without waiting: it must follow each key.
        QTest::keyClicks(page.screen.findChild<QLineEdit*>("programs.search"), QStringLiteral("zzz"));
        QCOMPARE(provider.query(), QStringLiteral("zzz"));
        const QByteArray lang = language.toLatin1();
        QCOMPARE(page.message(), language == "zh" ? QStringLiteral("暂无数据") : QStringLiteral("No data"));
        QCOMPARE(page.count(), text(lang.constData(), "programs.count", {{"n", "0"}}));
        // Coming back to the page shows the filter still in force.
        InstalledProgramsScreen again(provider, page.env.theme);
        // The new screen never saw the typing, so the text can only come from the query kept in
        // the provider.
        QCOMPARE(again.findChild<QLineEdit*>("programs.search")->text(), QStringLiteral("zzz"));
    }

    // Without a command the button's rectangle can still be clicked, but the click must do
    // nothing.
    void withoutACommandUninstallIsOffAndTheMenuOnlyCopiesTheKey() {
        InstalledProgramsProvider provider([] { return std::vector{program("NoCommand", std::nullopt)}; });
        Page page(provider);
        QTRY_COMPARE(provider.status(), Status::loaded);
        QSignalSpy snack(&page.screen, &InstalledProgramsScreen::snackBarRequested);
        page.click(page.screen.delegate()->uninstallButtonRect(page.rowRect(0)).center());
        // The tests below find the dialog straight after the same click, so no wait is needed to
        // show that it is absent here.
        QVERIFY(!page.screen.findChild<QMessageBox*>());

        page.click(page.screen.delegate()->menuButtonRect(page.rowRect(0)).center());
        auto* menu = page.screen.findChild<QMenu*>("programs.menu");
        QVERIFY(menu);
        // The copy action stands alone; nothing that needs a command may be offered.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("复制注册表键"));
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoCommand"));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack.at(0).at(0).toString(), QStringLiteral("已复制"));
        QCOMPARE(snack.at(0).at(1).toInt(), 1000);
    }

    // /bin/true exists and exits at once, so that row needs a Unix-like system. The other row
    // names a program that does not exist. Both carry an argument, and the first has its path in
    // quotes.
    void confirmedUninstallReportsWhetherItStarted_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("snack");
        QTest::newRow("starts") << "\"/bin/true\" --quiet"
                                << "已启动卸载向导";
        QTest::newRow("cannot start") << "C:\\Nowhere\\missing-uninstaller.exe /S"
                                      << "启动卸载失败：-";
    }
    void confirmedUninstallReportsWhetherItStarted() {
        QFETCH(QString, command);
        QFETCH(QString, snack);
        const std::string cmd = command.toStdString();
        // The command is captured by value, so the loader does not depend on when it is called.
        InstalledProgramsProvider provider([cmd] { return std::vector{program("Gadget", cmd)}; });
        Page page(provider);
        QTRY_COMPARE(provider.status(), Status::loaded);
        QSignalSpy snacks(&page.screen, &InstalledProgramsScreen::snackBarRequested);

        page.click(page.screen.delegate()->uninstallButtonRect(page.rowRect(0)).center());
        auto* dialog = page.screen.findChild<QMessageBox*>("programs.uninstallDialog");
        QVERIFY(dialog);
        // The question shows the full command with its arguments, so the user sees exactly what
        // will run.
        QCOMPARE(dialog->text(), text("zh", "programs.uninstallBody", {{"name", "Gadget"}, {"cmd", cmd}}));
        QTest::mouseClick(dialog->findChild<QPushButton*>("programs.confirmUninstall"), Qt::LeftButton);
        // Waited for, because the outcome may be reported after the click has returned. There must
        // be one report, whether the start worked or not.
        QTRY_COMPARE(snacks.count(), 1);
        QCOMPARE(snacks.at(0).at(0).toString(), snack);
    }

    // The command here is one that would start, so a report would appear if cancelling were
    // ignored.
    void cancellingTheConfirmationStartsNothing() {
        InstalledProgramsProvider provider([] { return std::vector{program("Gadget", "\"/bin/true\"")}; });
        Page page(provider);
        QTRY_COMPARE(provider.status(), Status::loaded);
        QSignalSpy snacks(&page.screen, &InstalledProgramsScreen::snackBarRequested);
        page.click(page.screen.delegate()->uninstallButtonRect(page.rowRect(0)).center());
        auto* dialog = page.screen.findChild<QMessageBox*>("programs.uninstallDialog");
        QVERIFY(dialog);
        // Presses whichever button is not the confirming one, so the test does not depend on the
        // name of the cancel button.
        for (QAbstractButton* button : dialog->buttons()) {
            if (button->objectName() != QLatin1String("programs.confirmUninstall")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // A start would be reported a moment later, so the test lets events run before it
        // concludes that there was none.
        QTest::qWait(20);
        QCOMPARE(snacks.count(), 0);
    }
};

}  // namespace kelvane

#include "installed_programs_screen_test.moc"

// Expects a main() elsewhere to have created the QApplication and, for the first test, written the
// registry file. Returns the number of failed tests.
int runInstalledProgramsScreenTest(int argc, char** argv) {
    kelvane::InstalledProgramsScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
