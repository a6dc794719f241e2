// The history page through its holder: a history file written by removals,
// restored with the real restore service over a stand-in Recycle Bin.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

#include "presentation/delegates/history_delegate.h"
#include "presentation/models/history_model.h"
#include "presentation/providers/history_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/history_screen.h"
#include "presentation/style/app_style.h"
#include "presentation/widgets/confirm_dialog.h"
#include "holder_fakes.h"
#include "support/temp_dir.h"

namespace kelvane {

using Status = HistoryProvider::Status;

namespace {

// In milliseconds, like Fixture::now.
constexpr std::int64_t kMinute = 60'000;

struct Fixture {
    test::TempDir dir;
    std::int64_t now = 1'798'961'520'000;  // 2027-01-03 07:18 UTC
    std::shared_ptr<RemovalHistory> history =
        std::make_shared<RemovalHistory>(dir.join("history.jsonl"), [this] { return now; });
    std::vector<std::string> putBack;  // what the stand-in bin was asked for
    // What the stand-in bin answers for each path, in turn; restored when
    // out of answers.
    std::vector<platform::BinRestoreStatus> answers;
    // Called before the path is added to `putBack`, so an item still held here is not in that list
    // yet.
    std::function<void()> hold;  // runs on the worker before each answer

    // An older junk run (deleted for good) and a newer large-file run of
    // three: two in the Recycle Bin, one the guard refused.
    void writeRuns() {
        {
            // The junk run lives and ends inside this block, before the clock moves. Whatever is
            // stamped on the two runs is then five minutes apart, which makes the newest-first
            // order certain.
            HistoryRun junk("junk", history);
            HistoryEntry e;
            // Method and outcome keep their defaults, which the page shows as deleted for good and
            // removed.
            e.path = "C:\\Users\\me\\AppData\\Local\\Temp\\a.tmp";
            e.size = 4096;
            junk.record(e);
        }
        now += 5 * kMinute;
        HistoryRun large("large", history);
        for (const char* path : {"D:\\Films\\holiday.mkv", "D:\\Films\\old.iso", "C:\\Windows\\big.log"}) {
            HistoryEntry e;
            e.path = path;
            // 2 GiB for each file; the LL suffix matters because 2 << 30 does not fit in a 32-bit
            // int. The run's header reads 4.00 GB, the two removed files, although it lists three
            // items.
            e.size = 2LL << 30;
            e.method = HistoryMethod::recycleBin;
            // Only C:\Windows\big.log is refused. It keeps recycleBin as its method, so its row
            // names both the Recycle Bin and the protected path.
            if (std::string(path).starts_with("C:\\Windows")) e.outcome = RemovalOutcome::protectedPath;
            large.record(e);
        }
    }

    // Joins the provider to the fixture: reading goes straight to the history file, restoring runs
    // a real RestoreService that asks the lambda below instead of the system's bin. The callbacks
    // share ownership of the history, but `bin` still points into the fixture.
    std::unique_ptr<HistoryProvider> makeProvider() {
        auto bin = [this](const std::string& path, std::int64_t) {
            if (hold) hold();
            putBack.push_back(path);
            // The path was just added, so the first call gets index 0 and the second index 1. With
            // one scripted answer, the second call falls past the end and is answered with
            // restored.
            const std::size_t asked = putBack.size() - 1;
            return platform::BinRestoreResult{
                asked < answers.size() ? answers[asked] : platform::BinRestoreStatus::restored, {}};
        };
        return std::make_unique<HistoryProvider>(
            [h = history] { return h->read(); },
            [h = history, bin](const std::vector<HistoryItem>& items, std::stop_token stop) {
                return RestoreService(h, nullptr, bin).restore(items, stop);
            });
    }
};

// Reloading finishes later, through the event loop, so this waits for the status. If the wait
// fails it returns from here only and the calling test continues, already marked as failed.
void loaded(HistoryProvider& provider) {
    provider.reload();
    QTRY_COMPARE(provider.status(), Status::loaded);
}

}  // namespace

class HistoryPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and cleanup() after it. The tests compare
    // English text, so the language is set anew and does not depend on the machine or on the test
    // that ran before.
    void init() { useLanguage(QStringLiteral("en")); }
    void cleanup() { scope.reset(); }

    // Works on the model alone, without a page. Both runs start folded, so at first there is one
    // row per run: large files in row 0, junk in row 1.
    void runsComeNewestFirstAndUnfoldToTheirItems() {
        Fixture fixture;
        fixture.writeRuns();
        auto provider = fixture.makeProvider();
        HistoryModel model(*provider);
        loaded(*provider);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(model.index(0).data().toString().endsWith(QStringLiteral("Large files")));
        QCOMPARE(model.index(0).data(HistoryModel::DetailRole).toString(),
                 QStringLiteral("3 items · 4.00 GB · 2 removed · 1 failed · 0 restored"));
        QVERIFY(model.index(1).data().toString().endsWith(QStringLiteral("Junk")));
        QCOMPARE(model.index(1).data(HistoryModel::DetailRole).toString(),
                 QStringLiteral("1 item · 4.00 KB · 1 removed · 0 failed · 0 restored"));

        // Unfolding the last run adds its single item below it, as row 2.
        model.toggleExpanded(model.index(1));
        QCOMPARE(model.rowCount(), 3);
        const QModelIndex junk = model.index(2);
        QCOMPARE(junk.data(HistoryModel::DetailRole).toString(),
                 QStringLiteral("Deleted for good · Cannot be restored: deleted for good"));
        // Never offered: no tick box, and ticking does nothing.
        QVERIFY(!(model.flags(junk) & Qt::ItemIsUserCheckable));
        model.setData(junk, Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(provider->selectedCount(), 0);

        // A run's tick takes only what may come back.
        model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole);
        // Two of the three items: the refused file was never removed, so there is nothing to bring
        // back.
        QCOMPARE(provider->selectedCount(), 2);
        model.toggleExpanded(model.index(0));
        // Rows are now the large run (0), its three items (1 to 3), the junk run (4) and its item
        // (5). Row 3 is therefore the refused file, the last one recorded.
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.index(3).data(HistoryModel::DetailRole).toString(),
                 QStringLiteral("To the Recycle Bin · Protected path, skipped"));
    }

    // Follows one item from tick to confirmation, through the restore, and back to the page after
    // the reload.
    void theConfirmedRestorePutsItemsBackAndIsRecorded() {
        Fixture fixture;
        fixture.writeRuns();
        auto provider = fixture.makeProvider();
        HistoryScreen page(*provider);
        page.resize(980, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The test does not call reload() here; showing the page is enough to get the history
        // loaded.
        QTRY_COMPARE(provider->status(), Status::loaded);
        auto* restore = page.findChild<QPushButton*>(QStringLiteral("restoreButton"));
        QVERIFY(restore);
        QCOMPARE(restore->text(), QStringLiteral("Restore selected (0)"));
        QVERIFY(!restore->isEnabled());

        const std::string run = provider->runs()[0].id;
        provider->toggleExpanded(run);
        // An item's id is its run's id, a dot and its position counted from 1, so ".1" is
        // holiday.mkv and ".2" is old.iso.
        provider->toggle(run + ".1", true);
        QCOMPARE(restore->text(), QStringLiteral("Restore selected (1)"));
        bool asked = false;
        // Must be queued before the click below. The click does not return until the modal dialog
        // is closed, and the dialog's own event loop is what runs this timer; queued afterwards,
        // nobody would press the button.
        QTimer::singleShot(0, &page, [&] {
            auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            asked = true;
            auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"));
            QCOMPARE(confirm->text(), QStringLiteral("Restore"));
            confirm->click();
        });
        restore->click();
        // Fails if no dialog came up during the click, so a restore that skips the question cannot
        // pass.
        QVERIFY(asked);
        QTRY_COMPARE(provider->status(), Status::loaded);
        // The other item that could be restored was not ticked, and the bin must not have been
        // asked for it.
        QCOMPARE(fixture.putBack, std::vector<std::string>{"D:\\Films\\holiday.mkv"});
        QVERIFY(provider->lastRestore());
        QCOMPARE(provider->runs()[0].restored, 1);
        // A finished restore also clears the tick of what came back.
        QCOMPARE(provider->selectedCount(), 0);
        // Restored once, never offered again.
        provider->toggle(run + ".1", true);
        QCOMPARE(provider->selectedCount(), 0);
        QCOMPARE(fixture.history->read().restores.size(), std::size_t{1});
        // The run is still unfolded after the reload, so row 1 is its first item.
        QCOMPARE(page.model().index(1).data(HistoryModel::DetailRole).toString(),
                 QStringLiteral("To the Recycle Bin · Restored"));
    }

    // The console may put back what the page shows ticked: the page's
    // restore takes each item as the history holds it now, and what is back
    // already counts as no failure.
    void whatWasPutBackMeanwhileIsNotTriedAgain() {
        // Both restorable items are ticked first, then one of them is restored behind the
        // provider's back through the same history.
        Fixture fixture;
        fixture.writeRuns();
        auto provider = fixture.makeProvider();
        HistoryScreen page(*provider);
        page.show();
        QTRY_COMPARE(provider->status(), Status::loaded);
        const std::string run = provider->runs()[0].id;
        provider->toggleRun(run, true);
        QCOMPARE(provider->selectedCount(), 2);
        // A separate bin, so this restore leaves no trace in `fixture.putBack`. What is found
        // there later can only come from the page's own restore.
        const auto elsewhere = [](const std::string&, std::int64_t) {
            return platform::BinRestoreResult{platform::BinRestoreStatus::restored, {}};
        };
        RestoreService(fixture.history, nullptr, elsewhere).restore(std::vector<std::string>{run + ".1"});

        provider->restoreSelected();
        QTRY_COMPARE(provider->status(), Status::loaded);
        // Only ".2" reaches the bin, although ".1" was still ticked when the restore began.
        QCOMPARE(fixture.putBack, std::vector<std::string>{"D:\\Films\\old.iso"});
        auto* report = page.findChild<QLabel*>(QStringLiteral("reportText"));
        QVERIFY(report);
        // The item restored elsewhere appears in neither number: it is not counted as restored
        // again, nor as a failure.
        QCOMPARE(report->text(), QStringLiteral("1 restored, 0 not restored"));
    }

    // A restore that put nothing back never wears the success mark.
    void theReportIsMarkedByWhatCameBack() {
        using platform::BinRestoreStatus;
        // Ticking the run selects two items, so each case scripts two answers: both back gives the
        // check mark, one of two the warning, none the error. The refused third item is never
        // asked for and does not affect the mark.
        const struct {
            std::vector<BinRestoreStatus> answers;
            const char* symbol;
        } cases[] = {
            {{BinRestoreStatus::restored, BinRestoreStatus::restored}, "check_circle"},
            {{BinRestoreStatus::restored, BinRestoreStatus::notInBin}, "warning"},
            {{BinRestoreStatus::notInBin, BinRestoreStatus::pathTaken}, "error"},
        };
        // A new fixture for each case, because the answers are picked by the length of `putBack`,
        // which has to start empty.
        for (const auto& c : cases) {
            Fixture fixture;
            fixture.answers = c.answers;
            fixture.writeRuns();
            auto provider = fixture.makeProvider();
            HistoryScreen page(*provider);
            page.show();
            QTRY_COMPARE(provider->status(), Status::loaded);
            provider->toggleRun(provider->runs()[0].id, true);
            provider->restoreSelected();
            QTRY_COMPARE(provider->status(), Status::loaded);
            auto* icon = page.findChild<QLabel*>(QStringLiteral("reportIcon"));
            QVERIFY(icon);
            QCOMPARE(icon->property("symbol").toString(), QString::fromLatin1(c.symbol));
        }
    }

    // A restore stopped from the page: the Stop button shows while it runs,
    // the item at hand finishes, the rest is not tried and stays ticked, and
    // the banner says it stopped, without the success mark. The first item
    // is held until the stop has been asked, so the stop lands mid-restore.
    void theStopButtonEndsTheRestoreAfterTheItemAtHand() {
        Fixture fixture;
        fixture.writeRuns();
        // Declared before the provider, like `begun`, since the worker uses both through
        // `fixture.hold`.
        test::Gate gate;
        // Atomic because the worker raises it while the test thread polls it.
        std::atomic<int> begun{0};
        const auto release = qScopeGuard([&gate] { gate.open(); });
        fixture.hold = [&] {
            // Counted before waiting, so a value of 1 tells the test that the worker has reached
            // the first item and is held there.
            ++begun;
            gate.wait();
        };
        auto provider = fixture.makeProvider();
        HistoryScreen page(*provider);
        page.resize(980, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(provider->status(), Status::loaded);
        auto* stop = page.findChild<QPushButton*>(QStringLiteral("stopCleanButton"));
        QVERIFY(stop && !stop->isVisible());
        const std::string run = provider->runs()[0].id;
        provider->toggleRun(run, true);
        QCOMPARE(provider->selectedCount(), 2);

        provider->restoreSelected();
        // Without this wait the stop could arrive before the first item was begun, and the counts
        // below would not hold.
        QTRY_COMPARE(begun.load(), 1);
        QVERIFY(stop->isVisible() && stop->isEnabled());
        QCOMPARE(stop->text(), QStringLiteral("Stop restoring"));
        // Stop comes before the gate opens. The gate stays open once opened, so in the other order
        // the worker could run on into the second item before the stop was asked.
        stop->click();
        gate.open();
        QTRY_COMPARE(provider->status(), Status::loaded);

        QVERIFY(!stop->isVisible());
        // The held item still completes and is recorded, as a stop is not meant to interrupt it.
        // old.iso is missing here because it was never started.
        QCOMPARE(fixture.putBack, std::vector<std::string>{"D:\\Films\\holiday.mkv"});
        QCOMPARE(fixture.history->read().restores.size(), std::size_t{1});
        QCOMPARE(provider->selectedCount(), 1);
        // What was not tried keeps its tick, so pressing Restore again would carry on with it.
        QVERIFY(provider->isSelected(run + ".2"));
        // The untried item has its own number and is not mixed with the failures: 1 restored, 1
        // not tried, 0 not restored.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("reportText"))->text(),
                 QStringLiteral("Restore stopped: 1 restored, 1 not tried, 0 not restored"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("reportIcon"))->property("symbol").toString(),
                 QStringLiteral("warning"));
    }

    // Draws the page after a restore in both languages, for a person to look
    // at: KELVANE_SHOT_DIR names the folder.
    void rendersThePageAfterARestore() {
        // Skipped unless the variable is set, so an ordinary run writes no pictures.
        const QString dir = qEnvironmentVariable("KELVANE_SHOT_DIR");
        if (dir.isEmpty()) QSKIP("KELVANE_SHOT_DIR not set");
        // In the window's own look.
        AppStyle::install(*qApp);
        test::TempDir preferencesDir;
        // The preferences live in an empty temp folder and the system is reported as not dark, so
        // the colours do not follow the theme of the machine.
        QSettings preferences(QString::fromStdString(preferencesDir.join("theme.ini")), QSettings::IniFormat);
        AppStyle::apply(ThemeProvider(preferences, [] { return false; }).colors());
        for (const QString& language : {QStringLiteral("zh"), QStringLiteral("en")}) {
            // Set before the page is built, and each pass has its own fixture, so both pictures
            // start from the same history.
            useLanguage(language);
            Fixture fixture;
            fixture.writeRuns();
            auto provider = fixture.makeProvider();
            HistoryScreen page(*provider);
            page.resize(980, 640);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            QTRY_COMPARE(provider->status(), Status::loaded);
            const std::string run = provider->runs()[0].id;
            provider->toggleExpanded(run);
            provider->toggle(run + ".1", true);
            provider->restoreSelected();
            QTRY_COMPARE(provider->status(), Status::loaded);
            // Ticked after the restore, so that the picture shows a restored item, a ticked one
            // and a refused one together.
            provider->toggle(run + ".2", true);
            QApplication::processEvents();
            // Creates missing parent folders too, and succeeds if the folder is already there.
            QDir().mkpath(dir);
            // Gives history-zh.png and history-en.png; a picture that cannot be saved fails the
            // test.
            QVERIFY(page.grab().toImage().save(dir + "/history-" + language + ".png"));
        }
    }

private:
    // setCurrent() is given a plain pointer, so `scope` has to keep the object alive while pages
    // are using it. It is replaced on the next call and released in cleanup().
    void useLanguage(const QString& language) {
        scope = std::make_unique<LocalizationScope>(language);
        LocalizationScope::setCurrent(scope.get());
    }

    std::unique_ptr<LocalizationScope> scope;
};

}  // namespace kelvane

// Supplies main() with a QApplication, which the widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(kelvane::HistoryPageTest)
#include "history_page_test.moc"
