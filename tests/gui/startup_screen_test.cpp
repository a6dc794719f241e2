/*
 * Clicks through StartupManagerScreen and checks both what it shows and what reaches the provider
 * behind it. The provider usually comes from a fixture with fake scan, removal and state-change
 * functions: what the fixture finds flows through the provider into the list model, and clicks
 * flow back as ticks, removals, disabling or enabling. One fixture serves the whole test object
 * and is refilled before each test. Texts are compared in Chinese, so that locale is set once
 * before the first test.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "presentation/delegates/startup_item_delegate.h"
#include "presentation/models/startup_item_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/screens/startup_manager_screen.h"
#include "presentation/widgets/startup_confirm_dialog.h"
#include "startup_fixture.h"

namespace kelvane {

using Status = StartupProvider::Status;
using test::folderStartupItem;
using test::registryStartupItem;

namespace {

// The object names are a contract with the screen: findChild gives null unless a child has both
// this name and the type T, so renaming a widget there means renaming it here.
template <typename T>
T* child(QWidget& page, const char* name) {
    return page.findChild<T*>(QString::fromLatin1(name));
}

// Opens the confirmation with the delete button; `inspect` sees the dialog
// and decides how it closes.
void withConfirmation(QWidget& page, const std::function<void(StartupConfirmDialog&)>& inspect) {
    // Stays false when no dialog opens, which would otherwise let the checks inside `inspect` be
    // skipped without a failure.
    bool seen = false;
    // Has to be queued before the click: click() does not return until the dialog is closed, and
    // the timer fires in the dialog's own event loop. For the same reason `inspect` must close the
    // dialog, or the test hangs.
    QTimer::singleShot(0, &page, [&] {
        auto* dialog = qobject_cast<StartupConfirmDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        inspect(*dialog);
    });
    child<QPushButton>(page, "deleteButton")->click();
    QVERIFY(seen);
}

// Section titles the list shows, in order.
QStringList sections(const StartupItemModel& model) {
    // Headers and items are rows of the same flat model, told apart by KindRole.
    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        if (index.data(StartupItemModel::KindRole).toInt() == StartupItemModel::HeaderRow) {
            titles << index.data().toString();
        }
    }
    return titles;
}

// Row of the first item with this name, or -1. Headers are passed over, so a section title that
// equals the name is not taken for it.
int rowOf(const StartupItemModel& model, const QString& name) {
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        if (index.data(StartupItemModel::KindRole).toInt() == StartupItemModel::ItemRow && index.data() == name) {
            return row;
        }
    }
    return -1;
}

// The check box, the copy button and the select links are areas of a row, not widgets that could
// be found by name. `area` turns the row's rectangle into that of the control, by the delegate's
// own functions, and the click goes to its centre in viewport coordinates. The list must be laid
// out for this, so the page has to be shown first.
void clickInRow(QListView& list, int row, const std::function<QRect(const QRect&)>& area) {
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, area(rect).center());
}

}  // namespace

class StartupScreenTest : public QObject {
    Q_OBJECT

    test::StartupFixture fixture;
    // setCurrent() is given a pointer to this scope, so it is a member and lives as long as the
    // tests do.
    LocalizationScope zh{QStringLiteral("zh")};

    // A failed QTRY_COMPARE returns from this helper only; the test that called it goes on.
    void scanned(StartupProvider& provider) {
        provider.scan();
        QTRY_COMPARE(provider.status(), Status::scanned);
    }

private slots:
    void initTestCase() { LocalizationScope::setCurrent(&zh); }

    // Runs before each test. The tests address items by position, so the order matters: 0
    // OneDrive, 1 Discord, 2 SecurityHealth, the one under HKLM Run, 3 Updater, 4 Notes. The
    // recorded calls and the names set to fail are cleared, since the fixture outlives a single
    // test.
    void init() {
        fixture.found = {
            registryStartupItem(StartupSource::registryRunCurrentUser, "OneDrive",
                                "\"C:\\Users\\me\\AppData\\Local\\Microsoft\\OneDrive\\OneDrive.exe\" /background"),
            registryStartupItem(StartupSource::registryRunCurrentUser, "Discord",
                                "C:\\Users\\me\\AppData\\Local\\Discord\\Update.exe --processStart Discord.exe"),
            registryStartupItem(StartupSource::registryRunLocalMachine, "SecurityHealth",
                                "%windir%\\system32\\SecurityHealthSystray.exe"),
            registryStartupItem(StartupSource::registryRunWow6432, "Updater",
                                "\"C:\\Program Files (x86)\\Vendor\\updater.exe\" -silent"),
            folderStartupItem(StartupSource::startupFolderUser, "Notes")};
        fixture.failing.clear();
        fixture.removals.clear();
        fixture.stateChanges.clear();
    }

    void beforeAScanOnlyTheScanIsOffered() {
        auto provider = fixture.makeProvider();
        StartupManagerScreen page(*provider);
        auto* disable = child<QPushButton>(page, "disableButton");
        QCOMPARE(disable->text(), QStringLiteral("禁用选中 (0)"));
        QVERIFY(!disable->isEnabled());
        QVERIFY(child<QPushButton>(page, "scanButton")->isEnabled());
        QCOMPARE(child<QStackedWidget>(page, "startupBody")->currentWidget()->objectName(),
                 QStringLiteral("startupIdleHint"));

        child<QPushButton>(page, "idleScanButton")->click();
        // Checked before events are processed again, while the scan just started still counts as
        // running.
        QVERIFY(!child<QPushButton>(page, "scanButton")->isEnabled());
        QCOMPARE(child<QLabel>(page, "loadingText")->text(), QStringLiteral("正在扫描启动项…"));
        QTRY_COMPARE(provider->status(), Status::scanned);
        QCOMPARE(child<QLabel>(page, "summaryText")->text(), QStringLiteral("共 5 项 · 注册表 4 · 启动文件夹 1"));
        // Five items from four sources give four titles; unlike the provider's groups, a source
        // without items has no section here.
        QCOMPARE(sections(page.model()),
                 (QStringList{"HKCU\\…\\Run", "HKLM\\…\\Run", "HKLM\\Wow6432Node\\…\\Run", "当前用户启动文件夹"}));
    }

    void clicksOnTheListTickCopyAndSelectGroups() {
        auto provider = fixture.makeProvider();
        StartupManagerScreen page(*provider);
        // Clicks by position need real geometry, so this test shows the page and waits until the
        // window is exposed.
        page.resize(900, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        scanned(*provider);
        auto* list = child<QListView>(page, "startupList");

        clickInRow(*list, rowOf(page.model(), "Discord"), StartupItemDelegate::checkBoxRect);
        QVERIFY(provider->isSelected(provider->items()[1].id));
        QCOMPARE(child<QPushButton>(page, "disableButton")->text(), QStringLiteral("禁用选中 (1)"));
        QCOMPARE(child<QLabel>(page, "selectedText")->text(), QStringLiteral("已选 1 项"));

        // Discord is ticked already, so selecting the whole group adds OneDrive and gives 2, not
        // 3.
        clickInRow(*list, 0, StartupItemDelegate::selectAllRect);  // the HKCU Run header
        QCOMPARE(provider->selectedCount(), 2);
        clickInRow(*list, 0, StartupItemDelegate::selectNoneRect);
        QCOMPARE(provider->selectedCount(), 0);

        QSignalSpy snack(&page, &StartupManagerScreen::snackBarRequested);
        clickInRow(*list, rowOf(page.model(), "OneDrive"), StartupItemDelegate::copyButtonRect);
        // The whole command line is copied, with its quotes and arguments, not just the path of
        // the program.
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(fixture.found[0].command));
        QCOMPARE(snack.count(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("已复制命令"));
        QCOMPARE(snack[0][1].toInt(), 1000);
        QCOMPARE(provider->selectedCount(), 0);  // copying ticks nothing
    }

    void theConfirmationWarnsOnlyForMachineWideItems() {
        auto provider = fixture.makeProvider();
        StartupManagerScreen page(*provider);
        scanned(*provider);
        const auto items = provider->items();

        provider->toggle(items[0].id, true);
        provider->toggle(items[2].id, true);  // HKLM Run
        withConfirmation(page, [](StartupConfirmDialog& dialog) {
            QVERIFY(dialog.findChild<QLabel*>("adminWarning"));
            QVERIFY(dialog.findChild<QLabel*>("confirmBody")->text().startsWith("将删除 2 个启动项："));
            dialog.reject();
        });
        // Rejecting the dialog must not reach the removal function. The ticks stay, which the next
        // step builds on.
        QVERIFY(fixture.removals.empty());

        // Swaps the HKLM item for Discord: ticks 0 and 2 become 0 and 1, both of the current user,
        // so the warning has to go while the count stays 2.
        provider->toggle(items[2].id, false);
        provider->toggle(items[1].id, true);
        withConfirmation(page, [](StartupConfirmDialog& dialog) {
            QVERIFY(!dialog.findChild<QLabel*>("adminWarning"));
            dialog.findChild<QPushButton*>("confirmButton")->click();
        });
        QTRY_COMPARE(provider->status(), Status::reported);
        QCOMPARE(fixture.removals.size(), std::size_t(1));
        QCOMPARE(fixture.removals[0].size(), std::size_t(2));
    }

    void removedGroupsDisappearAndTheBannerCounts() {
        auto provider = fixture.makeProvider();
        StartupManagerScreen page(*provider);
        scanned(*provider);
        // The fixture makes the items named here fail; the others succeed.
        fixture.failing = {"SecurityHealth"};
        for (const char* name : {"OneDrive", "Discord", "SecurityHealth"}) {
            for (const auto& item : provider->items()) {
                if (item.name == name) provider->toggle(item.id, true);
            }
        }
        withConfirmation(page, [](StartupConfirmDialog& dialog) { dialog.accept(); });
        QTRY_COMPARE(provider->status(), Status::reported);

        QCOMPARE(child<QLabel>(page, "reportText")->text(), QStringLiteral("已删除 2 项，失败 1 项"));
        // The page is never shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the widget would appear once the page does.
        QVERIFY(child<QWidget>(page, "reportBanner")->isVisibleTo(&page));
        // The failed item keeps its tick, so one of the three is still selected.
        QCOMPARE(child<QPushButton>(page, "deleteButton")->text(), QStringLiteral("删除选中 (1)"));
        // Both HKCU items are gone and their section with them; the HKLM one stays for its failed
        // item.
        QCOMPARE(sections(page.model()),
                 (QStringList{"HKLM\\…\\Run", "HKLM\\Wow6432Node\\…\\Run", "当前用户启动文件夹"}));
        const int failed = rowOf(page.model(), "SecurityHealth");
        QVERIFY(failed >= 0);
        QCOMPARE(page.model().index(failed).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Everything gone: only the empty text, although a report exists.
        fixture.failing.clear();
        // Ticks the three that are left. toggle() sets the given value rather than flipping it, so
        // SecurityHealth stays ticked.
        for (const auto& item : provider->items()) provider->toggle(item.id, true);
        withConfirmation(page, [](StartupConfirmDialog& dialog) { dialog.accept(); });
        QTRY_COMPARE(provider->status(), Status::reported);
        QVERIFY(provider->report().has_value());
        QVERIFY(child<QLabel>(page, "emptyText")->isVisibleTo(&page));
        for (const char* hidden : {"summaryCard", "reportBanner", "startupList"}) {
            QVERIFY2(!child<QWidget>(page, hidden)->isVisibleTo(&page), hidden);
        }
    }

    // Disabling asks nothing and keeps the item, shown as disabled; enabling
    // is offered for the disabled ones only; a failed one keeps its tick.
    void disableKeepsTheItemAndEnableIsOfferedForIt() {
        fixture.found[1].enabled = false;  // Discord, disabled elsewhere
        auto provider = fixture.makeProvider();
        StartupManagerScreen page(*provider);
        scanned(*provider);
        auto* disable = child<QPushButton>(page, "disableButton");
        auto* enable = child<QPushButton>(page, "enableButton");
        const int discord = rowOf(page.model(), "Discord");
        QCOMPARE(page.model().index(discord).data(StartupItemModel::EnabledRole).toBool(), false);

        fixture.failing = {"SecurityHealth"};
        for (const char* name : {"OneDrive", "Discord", "SecurityHealth"}) {
            for (const auto& item : provider->items()) {
                if (item.name == name) provider->toggle(item.id, true);
            }
        }
        // Each button counts only the ticked items it would change: OneDrive and SecurityHealth
        // are enabled, Discord is not, so three ticks split into 2 and 1.
        QCOMPARE(disable->text(), QStringLiteral("禁用选中 (2)"));
        QCOMPARE(enable->text(), QStringLiteral("启用选中 (1)"));
        disable->click();  // no dialog
        QTRY_COMPARE(provider->status(), Status::reported);
        QCOMPARE(fixture.stateChanges.size(), std::size_t(1));
        QCOMPARE(fixture.stateChanges[0].first, false);
        QCOMPARE(fixture.stateChanges[0].second.size(), std::size_t(2));  // not Discord again
        QVERIFY(fixture.removals.empty());
        QCOMPARE(provider->items().size(), fixture.found.size());
        // Two items were handed over and SecurityHealth failed, hence 1 and 1. Discord counts in
        // neither number.
        QCOMPARE(child<QLabel>(page, "reportText")->text(), QStringLiteral("已禁用 1 项，失败 1 项"));
        QCOMPARE(page.model().index(rowOf(page.model(), "OneDrive")).data(StartupItemModel::EnabledRole).toBool(),
                 false);
        QVERIFY(provider->isSelected(provider->items()[2].id));  // SecurityHealth failed

        fixture.failing.clear();
        provider->toggle(provider->items()[2].id, false);
        provider->toggle(provider->items()[0].id, true);  // OneDrive, disabled now
        QVERIFY(enable->isEnabled());
        // Discord was not part of the disabling and has kept its tick from before; with OneDrive
        // that makes 2.
        QCOMPARE(enable->text(), QStringLiteral("启用选中 (2)"));
        enable->click();
        QTRY_COMPARE(provider->status(), Status::reported);
        QCOMPARE(fixture.stateChanges.back().first, true);
        QCOMPARE(child<QLabel>(page, "reportText")->text(), QStringLiteral("已启用 2 项，失败 0 项"));
        for (const auto& item : provider->items()) QVERIFY(item.enabled);
        // With no disabled item left the button is hidden, not just greyed out.
        QVERIFY(!enable->isVisibleTo(&page));
    }

    void anErrorShowsItsText() {
        // Built without the fixture, because the scan itself has to throw. The screen puts its own
        // prefix before the text of the exception.
        StartupProvider provider([](std::stop_token) -> std::vector<StartupItem> { throw std::runtime_error("boom"); },
                                 [](const std::vector<StartupItem>&) { return CleanReport{}; });
        StartupManagerScreen page(provider);
        provider.scan();
        QTRY_COMPARE(provider.status(), Status::error);
        QCOMPARE(child<QLabel>(page, "errorText")->text(), QStringLiteral("扫描失败：boom"));
    }

    // Draws the page with items, some ticked, after a removal, for a person to
    // look at: KELVANE_SHOT_DIR names the folder.
    void rendersThePageWithItems() {
        auto provider = fixture.makeProvider();
        fixture.failing = {"Updater"};
        StartupManagerScreen page(*provider);
        page.resize(980, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        scanned(*provider);
        provider->toggle(provider->items()[1].id, true);
        provider->toggle(provider->items()[3].id, true);
        // Disabling rather than removing leaves all five items in the picture: Discord becomes
        // disabled, while Updater fails and stays ticked. The two ticks after it add an enabled
        // and a disabled item to the selection.
        provider->disableSelected();
        QTRY_COMPARE(provider->status(), Status::reported);
        provider->toggle(provider->items()[0].id, true);
        provider->toggle(provider->items()[1].id, true);
        const QImage image = page.grab().toImage();
        // The page is drawn and checked on every run; only the saving depends on the folder being
        // named.
        QVERIFY(!image.isNull());
        const QString dir = qEnvironmentVariable("KELVANE_SHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(image.save(dir + "/startup-page.png"));
        }
    }
};

}  // namespace kelvane

// Widgets and the clipboard need a full QApplication, which this main creates.
QTEST_MAIN(kelvane::StartupScreenTest)
#include "startup_screen_test.moc"
