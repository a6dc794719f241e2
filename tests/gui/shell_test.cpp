/*
 * Drives the whole window as a person would: a test starts it through the harness with chosen
 * settings text, clicks widgets found by object name, and compares the texts shown and the
 * settings file written afterwards. The harness also supplies the clock, so reminders fall due by
 * arithmetic on fixed times and not by waiting for days. Settings, theme and clock changes meant
 * for start-up have to be made before start() is called. A few tests at the end skip the window
 * and check the wording of counts and the reminder rules directly on their classes.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "core/theme/app_theme.h"
#include "data/paths/app_paths.h"
#include "data/scanners/recycle_bin_scanner.h"
#include "gui_harness.h"
#include "presentation/gui_setup.h"
#include "presentation/models/duplicate_group_model.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "presentation/providers/localization_scope.h"
#include "support/fake_recycle_bin.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using kelvane::test::GuiHarness;
using json = nlohmann::json;

namespace kelvane {
namespace {

// The 64-bit type matters: 29 days are 2,505,600,000 ms, more than a 32-bit int holds. It also
// matches the qint64 columns of the data tables, since Qt Test checks the type of each value put
// into a row.
constexpr qint64 kHour = 3'600'000;
constexpr qint64 kDay = 24 * kHour;

// Empty text counts as an empty object, because json::parse would throw on it. Tests can then ask
// for a member without first checking that anything was stored.
json storedSettings(GuiHarness& h) {
    const std::string text = h.settingsText();
    return text.empty() ? json::object() : json::parse(text);
}

// A missing entry, or one that is not a button, gives an empty string, so the caller's comparison
// fails with a readable message instead of a crash.
QString navLabel(GuiHarness& h, int index) {
    auto* entry = qobject_cast<QAbstractButton*>(h.widget(QStringLiteral("nav.%1").arg(index)));
    return entry ? entry->text() : QString();
}

QString buttonText(GuiHarness& h, const QString& name) {
    auto* button = qobject_cast<QAbstractButton*>(h.widget(name));
    return button ? button->text() : QString();
}

// Searches inside the named card, because several cards have a child called "subtitle" and a
// search of the whole window could return another card's.
QString subtitle(GuiHarness& h, const char* card) {
    QWidget* found = h.widget(QString::fromLatin1(card));
    auto* label = found ? found->findChild<QLabel*>(QStringLiteral("subtitle")) : nullptr;
    return label ? label->text() : QString();
}

QObject* reminder(GuiHarness& h) { return h.object(QStringLiteral("reminderDialog")); }

// A missing dialog counts as closed, and so does one without the property, since an invalid
// QVariant converts to false.
bool reminderOpen(GuiHarness& h) {
    QObject* dialog = reminder(h);
    return dialog && dialog->property("opened").toBool();
}

}  // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data fills the table for
// the test of the same name, which then runs once per row. Tests that need a window build their
// own harness, so neither settings nor clock changes carry over from one to the next.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void choosingEachDestinationShowsItsPage() {
        // Set up before the harness, so warnings logged while the window is being built are caught
        // as well.
        test::LogCapture log(LogLevel::warn);
        GuiHarness h;
        h.start();
        const char* pages[] = {"page.junk", "page.residue",  "page.largeFiles", "page.duplicates", "page.startup",
                               "page.disk", "page.programs", "page.history",    "page.settings"};
        QCOMPARE(h.page()->objectName(), QStringLiteral("page.junk"));
        // A QPointer turns null when its widget is destroyed, which is how the loop can tell that
        // the old page is gone and not merely hidden.
        QPointer<QWidget> previous = h.page();
        // Counts downwards because page 0 is already showing. Clicking its own entry first would
        // leave the page in place, and the check that the previous one is gone would time out.
        for (int i = 8; i >= 0; --i) {
            h.click(h.widget(QStringLiteral("nav.%1").arg(i)));
            QCOMPARE(h.home()->property("selectedIndex").toInt(), i);
            QCOMPARE(h.page()->objectName(), QString::fromLatin1(pages[i]));
            // Only the selected page exists: the one before it is gone.
            QTRY_VERIFY(previous.isNull());
            previous = h.page();
            QTest::qWait(20);  // painted, so the delegates have named their icons too
        }
        QVERIFY2(!log.contains("no icon named", "MaterialIcon"), "a page names an icon the table lacks");
    }

    void reminderShowsOnlyWhenDue_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("days");
        const QString now = QString::number(1'709'632'800'000);
        // Turns an age into a stored time. The number has to equal the harness's starting clock,
        // or the ages in the rows below would be off.
        auto at = [](std::int64_t msAgo) { return QString::number(1'709'632'800'000 - msAgo); };
        QTest::newRow("disabled (default)") << QString() << false << QString();
        // With no run on record the text gives the length of the interval as the number of days: 7
        // for the default, and 30 for monthly in the next row.
        QTest::newRow("enabled, never run") << R"({"schedule.enabled":true})" << true << "7";
        QTest::newRow("monthly, never run")
            << R"({"schedule.enabled":true,"schedule.interval":"monthly"})" << true << "30";
        // One minute short of a day, 86,340,000 ms, still holds the reminder back; the next row,
        // one minute past a day, lets it through.
        QTest::newRow("postponed 23h59m ago")
            << QString(R"({"schedule.enabled":true,"schedule.lastSkipMs":%1})").arg(at(kDay - 60'000)) << false
            << QString();
        QTest::newRow("postponed 24h01m ago")
            << QString(R"({"schedule.enabled":true,"schedule.lastSkipMs":%1})").arg(at(kDay + 60'000)) << true << "7";
        // With a run on record the text gives the real number of days, 9, and not the 7 of the
        // interval.
        QTest::newRow("ran 9 days ago, weekly")
            << QString(R"({"schedule.enabled":true,"schedule.lastRunMs":%1})").arg(at(9 * kDay)) << true << "9";
    }

    void reminderShowsOnlyWhenDue() {
        QFETCH(QString, settings);
        QFETCH(bool, shown);
        QFETCH(QString, days);
        GuiHarness h(settings.toStdString());
        h.start();
        // The reminder's delay is measured from the first drawn frame, so the stopwatch must not
        // start before that frame is out.
        QTRY_VERIFY(h.app().firstFrameDrawn());
        QElapsedTimer sinceFirstFrame;
        sinceFirstFrame.start();
        QVERIFY(!reminderOpen(h));
        if (!shown) {
            // About twice the reminder's delay, so a dialog that wrongly opens has had time to
            // appear before the second check.
            QTest::qWait(1200);
            QVERIFY(!reminderOpen(h));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(reminderOpen(h), 5000);
        // The limit is below the delay because the stopwatch starts a little after the frame
        // itself, when the wait above notices it, and so reads short.
        QVERIFY2(sinceFirstFrame.elapsed() >= 500, "the reminder waits about 600 ms");
        auto* body = qobject_cast<QLabel*>(h.widget(QStringLiteral("reminderBody")));
        QVERIFY(body);
        QCOMPARE(body->text(), QStringLiteral("距离上次扫描已经过去 %1 天，是否立即扫描垃圾？").arg(days));
    }

    void scanNowSelectsJunkPageAndStoresTheRun() {
        // The postponement lies far in the past, so it does not hold the reminder back, yet it is
        // there to be removed when the run is stored.
        GuiHarness h(R"({"schedule.enabled":true,"schedule.lastSkipMs":1000})");
        h.start();
        // Leaves the junk page first; otherwise the check that the button brings it up would pass
        // without any change of page.
        h.click(h.widget(QStringLiteral("nav.8")));
        QTRY_VERIFY_WITH_TIMEOUT(reminderOpen(h), 5000);
        QCOMPARE(buttonText(h, QStringLiteral("reminder.scanNow")), QStringLiteral("立即扫描"));
        h.click(h.widget(QStringLiteral("reminder.scanNow")));
        QVERIFY(!reminderOpen(h));
        QCOMPARE(h.home()->property("selectedIndex").toInt(), 0);
        QCOMPARE(h.page()->objectName(), QStringLiteral("page.junk"));
        const json stored = storedSettings(h);
        // The run is stamped with the harness's clock. The fallback of 0 makes a missing member
        // fail the comparison instead of throwing.
        QCOMPARE(stored.value("schedule.lastRunMs", std::int64_t{0}), h.nowMs);
        QVERIFY(!stored.contains("schedule.lastSkipMs"));
    }

    void laterEscapeOrOutsidePostpones_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Later button") << "later";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("press outside the panel") << "outside";
    }

    // All three ways of closing the dialog must have the same effect as the Later button: the time
    // of the postponement is stored.
    void laterEscapeOrOutsidePostpones() {
        QFETCH(QString, answer);
        GuiHarness h(R"({"schedule.enabled":true})");
        h.start();
        QTRY_VERIFY_WITH_TIMEOUT(reminderOpen(h), 5000);
        if (answer == "escape") {
            h.key(Qt::Key_Escape);
        } else if (answer == "outside") {
            // The scrim covers the window; its corner is outside the panel.
            QTest::mouseClick(h.widget(QStringLiteral("reminderDialog")), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            h.click(h.widget(QStringLiteral("reminder.later")));
        }
        QVERIFY(!reminderOpen(h));
        const json stored = storedSettings(h);
        QCOMPARE(stored.value("schedule.lastSkipMs", std::int64_t{0}), h.nowMs);
        // Postponing must not count as a scan, or the interval would start again from now.
        QVERIFY(!stored.contains("schedule.lastRunMs"));
        QCOMPARE(h.home()->property("selectedIndex").toInt(), 0);
    }

    void choosingEnglishRelabelsNavigationAtOnce() {
        GuiHarness h;
        h.start();
        QCOMPARE(navLabel(h, 0), QStringLiteral("垃圾清理"));
        h.click(h.widget(QStringLiteral("nav.8")));
        // Kept to show further down that the page was relabelled in place. If it had been made
        // again, the pointer would be null or differ from the current page.
        QPointer<QWidget> settingsPage = h.page();
        h.click(h.widget(QStringLiteral("languageSelector.en")));
        QCOMPARE(navLabel(h, 0), QStringLiteral("Junk Cleaner"));
        QCOMPARE(navLabel(h, 8), QStringLiteral("Settings"));
        // Compares the whole text, so the test also fails if the change of language writes any
        // default value beside the locale.
        QCOMPARE(storedSettings(h).dump(), std::string(R"({"locale":"en"})"));
        // The same settings page stays, its texts in English.
        QCOMPARE(h.page(), settingsPage.data());
        QCOMPARE(subtitle(h, "card.language"), QStringLiteral("English"));
        QCOMPARE(buttonText(h, QStringLiteral("themeSelector.dark")), QStringLiteral("Dark"));
    }

    void storedValuesDecideLanguageAndTheme_data() {
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("themeMode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("mode");
        QTest::newRow("English system, nothing stored") << "en_US"
                                                        << ""
                                                        << ""
                                                        << "Junk Cleaner"
                                                        << "system";
        // A system language that is neither Chinese nor English falls back to Chinese; the
        // Japanese row shows the same.
        QTest::newRow("French system") << "fr_FR"
                                       << ""
                                       << ""
                                       << "垃圾清理"
                                       << "system";
        QTest::newRow("Japanese system") << "ja_JP"
                                         << ""
                                         << ""
                                         << "垃圾清理"
                                         << "system";
        // An unsupported stored language is treated as if none were stored, so the English system
        // decides and not the Chinese fallback.
        QTest::newRow("stored fr is ignored") << "en_GB"
                                              << R"({"locale":"fr"})"
                                              << ""
                                              << "Junk Cleaner"
                                              << "system";
        // Stored choices win over the system: Chinese is shown on an English system, and the dark
        // mode is taken over as stored.
        QTest::newRow("stored zh wins") << "en_US"
                                        << R"({"locale":"zh"})"
                                        << "dark"
                                        << "垃圾清理"
                                        << "dark";
        // The two stores are judged separately: the unknown theme falls back to "system" while the
        // stored language still applies.
        QTest::newRow("stored theme blue is ignored") << "zh_CN"
                                                      << R"({"locale":"en"})"
                                                      << "blue"
                                                      << "Junk Cleaner"
                                                      << "system";
    }

    void storedValuesDecideLanguageAndTheme() {
        QFETCH(QString, systemLocale);
        QFETCH(QString, settings);
        QFETCH(QString, themeMode);
        QFETCH(QString, label);
        QFETCH(QString, mode);
        GuiHarness h(settings.toStdString(), themeMode, systemLocale);
        h.start();
        QCOMPARE(navLabel(h, 0), label);
        QCOMPARE(h.app().theme().mode(), mode);
    }

    void settingsFileKeepsUnknownMembersAndQueuedWrites() {
        GuiHarness h(R"({"window.x":12,"locale":"zh"})");
        h.start();
        // Lets the start-up check pass while the reminder is still off. Switched on earlier, with
        // no run on record, it would be due, and the dialog would open over the settings page.
        h.waitForReminderCheck();
        h.click(h.widget(QStringLiteral("nav.8")));
        h.click(h.widget(QStringLiteral("reminderSwitch")));
        QVERIFY(h.app().schedule().enabled());
        // Two changes without waiting for the first write.
        h.app().schedule().setInterval(QStringLiteral("daily"));
        // Stores the harness's current time as the postponement, the 1709632800000 expected below.
        h.app().schedule().snooze();
        // The expected text is parsed and dumped again so that spacing and member order match what
        // the store writes. The member "window.x", which the program does not know, has to survive
        // the writes.
        QCOMPARE(storedSettings(h).dump(), json::parse(R"({"window.x":12,"locale":"zh","schedule.enabled":true,
                     "schedule.interval":"daily","schedule.lastSkipMs":1709632800000})")
                                               .dump());
    }

    void reminderCardShowsFrequencyOnlyWhileEnabled() {
        GuiHarness h(R"({"schedule.enabled":true,"schedule.interval":"monthly","schedule.lastRunMs":1709632800000})");
        // Two hours after the last run is far short of a month, so no dialog covers the page. The
        // clock is moved before start(), ahead of the check.
        h.nowMs += 2 * kHour;  // no reminder during the test
        h.start();
        h.click(h.widget(QStringLiteral("nav.8")));
        QCOMPARE(subtitle(h, "card.reminder"), QStringLiteral("上次提醒: 2024-03-05"));
        QWidget* row = h.widget(QStringLiteral("intervalRow"));
        QVERIFY(row->isVisible());
        auto* box = qobject_cast<QComboBox*>(h.widget(QStringLiteral("intervalBox")));
        QCOMPARE(box->currentText(), QStringLiteral("每月"));
        h.click(h.widget(QStringLiteral("reminderSwitch")));
        QVERIFY(!row->isVisible());
        h.click(h.widget(QStringLiteral("reminderSwitch")));
        QVERIFY(row->isVisible());
        // Switching the reminder off and on again keeps the chosen interval instead of going back
        // to the default.
        QCOMPARE(storedSettings(h).value("schedule.interval", std::string()), std::string("monthly"));
        // Choosing in the list goes to the holder.
        emit box->activated(0);
        // Row 0 of the list is "daily". The signal is sent by hand because QComboBox emits
        // activated for a choice made by the user, not for a change of index from code.
        QCOMPARE(h.app().schedule().interval(), QStringLiteral("daily"));
    }

    void settingsPageLabelsFollowTheChoices() {
        GuiHarness h;
        h.start();
        h.click(h.widget(QStringLiteral("nav.8")));
        QCOMPARE(subtitle(h, "card.language"), QStringLiteral("跟随系统"));
        QCOMPARE(subtitle(h, "card.reminder"), QStringLiteral("上次提醒: 从未"));
        QCOMPARE(subtitle(h, "card.theme"), QStringLiteral("跟随系统"));
        QCOMPARE(buttonText(h, QStringLiteral("themeSelector.system")), QStringLiteral("跟随系统"));
        QCOMPARE(buttonText(h, QStringLiteral("languageSelector.system")), QStringLiteral("Auto"));
        // Read from the theme itself, so the test goes on working when the colour is changed.
        const QColor darkSurface = QColor::fromRgba(*AppTheme::dark().color("surface"));
        QElapsedTimer sinceClick;
        // Started before the click, so the time measured takes in the whole fade.
        sinceClick.start();
        h.click(h.widget(QStringLiteral("themeSelector.dark")));
        QCOMPARE(subtitle(h, "card.theme"), QStringLiteral("深色"));
        QVERIFY(h.app().theme().dark());
        // The window's colours ease into the dark scheme over about 200 ms
        // instead of jumping.
        QVERIFY(h.home()->palette().color(QPalette::Window) != darkSurface);
        QTRY_COMPARE(h.home()->palette().color(QPalette::Window), darkSurface);
        // The limit leaves some room below the nominal time but still fails if the colours jump.
        QVERIFY2(sinceClick.elapsed() >= 150, "the fade takes about 200 ms");
        // The provider holds the final colour; the easing concerns the window's palette.
        QCOMPARE(h.app().theme().colors().value("surface").value<QColor>(), darkSurface);
    }

    // The version is the project's, and the licences are the files installed
    // beside the program.
    void aboutCardShowsTheVersionAndLinksTheLicences() {
        GuiHarness h;
        h.start();
        h.click(h.widget(QStringLiteral("nav.8")));
        // The version macro is joined to the neighbouring literals at compile time, so it has to
        // be a string literal. Just the beginning is compared, as more text follows the line
        // break.
        QVERIFY(subtitle(h, "card.about").startsWith(QStringLiteral("Kelvane v" KELVANE_VERSION " (Community)\n")));
        auto* links = qobject_cast<QLabel*>(h.widget(QStringLiteral("licenceLinks")));
        // With this property set, QLabel opens a clicked link itself, so no handler has to be
        // connected.
        QVERIFY(links->openExternalLinks());
        // The links are file URLs and not plain paths, so the program's folder is converted the
        // same way before comparing.
        const QString dir = QUrl::fromLocalFile(QCoreApplication::applicationDirPath()).toString();
        QVERIFY2(links->text().contains(QStringLiteral("href=\"%1/LICENSE.txt\"").arg(dir)), qPrintable(links->text()));
        QVERIFY(links->text().contains(QStringLiteral("href=\"%1/THIRD-PARTY-NOTICES.txt\"").arg(dir)));
        QVERIFY(links->text().contains(QStringLiteral(">许可证<")));
    }

    void copyingTheDataDirectoryShowsTheSnackBar() {
        GuiHarness h;
        h.start();
        h.click(h.widget(QStringLiteral("nav.8")));
        h.click(h.widget(QStringLiteral("copyDataDir")));
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(AppPaths::dataDir()));
        auto* snackBar = qobject_cast<QLabel*>(h.widget(QStringLiteral("snackBar")));
        QVERIFY(snackBar->isVisible());
        QCOMPARE(snackBar->text(), QStringLiteral("已复制"));
        // The bar has to go away by itself; nothing in the test closes it.
        QTRY_VERIFY_WITH_TIMEOUT(!snackBar->isVisible(), 3000);
    }

    // Only the selected page exists, and the language is chosen on the
    // settings page: what the fields held comes back with the page.
    void fieldsSurviveALanguageSwitch() {
        GuiHarness h(R"({"locale":"zh"})");
        h.start();
        // Page number and object name of each single-line field. The text typed later contains the
        // name, so two fields whose contents were swapped would be noticed.
        const QList<std::pair<int, QString>> fields = {{2, QStringLiteral("rootField")},
                                                       {2, QStringLiteral("extensionField")},
                                                       {5, QStringLiteral("disk.rootField")}};
        // The page has to be selected before the lookup, because its fields do not exist while
        // another page is showing.
        for (const auto& [page, name] : fields) {
            h.home()->select(page);
            qobject_cast<QLineEdit*>(h.widget(name))->setText(name + QStringLiteral(" typed"));
        }
        // This field is a multi-line edit with another class and another setter, so it cannot join
        // the loop.
        h.home()->select(3);
        qobject_cast<QPlainTextEdit*>(h.widget(QStringLiteral("directoriesField")))
            ->setPlainText(QStringLiteral("D:\\A"));
        h.home()->select(8);
        h.app().locale().setLocale(QStringLiteral("en"));
        for (const auto& [page, name] : fields) {
            h.home()->select(page);
            QCOMPARE(qobject_cast<QLineEdit*>(h.widget(name))->text(), name + QStringLiteral(" typed"));
        }
        h.home()->select(3);
        QCOMPARE(qobject_cast<QPlainTextEdit*>(h.widget(QStringLiteral("directoriesField")))->toPlainText(),
                 QStringLiteral("D:\\A"));
    }

    // The language is changed on the settings page, so the page a person
    // comes back to is made again: its long list opens at the row that was at
    // its top, with the same current row, whatever the rows' heights now.
    void listsKeepTheirPlaceAcrossALanguageSwitch() {
        test::TempDir dir;
        // Sizes run from 1000 to 2190 bytes with no two alike, which gives the list a definite
        // order and enough rows to scroll.
        for (int i = 0; i < 120; ++i) dir.writeFile("large/f" + std::to_string(i) + ".bin", 1000 + 10 * i);
        // Sixty pairs with sizes from 2000 to 2059 bytes. Both halves of a pair have the same
        // content, and the sizes keep the pairs apart, so the search finds sixty groups.
        for (int i = 0; i < 60; ++i) {
            for (const char* copy : {"a", "b"}) dir.writeFile("dups/" + std::to_string(i) + copy, 2000 + i, 'd');
        }
        GuiHarness h(R"({"locale":"zh"})");
        h.start();
        // The test files have at most 2190 bytes, so both searches get the lowest limit to keep
        // them from being filtered out.
        h.app().largeFiles().setMinBytes(1);
        h.app().duplicates().setMinBytes(1);
        h.home()->select(2);
        h.page()
            ->findChild<QLineEdit*>(QStringLiteral("rootField"))
            ->setText(QString::fromStdString(dir.join("large")));
        // Created before the click, so that a search which ends quickly is not missed.
        QSignalSpy largeDone(&h.app().largeFiles(), &LargeFileProvider::scanFinished);
        h.page()->findChild<QPushButton*>(QStringLiteral("scanButton"))->click();
        QVERIFY(largeDone.wait(5000));
        h.home()->select(3);
        h.page()
            ->findChild<QPlainTextEdit*>(QStringLiteral("directoriesField"))
            ->setPlainText(QString::fromStdString(dir.join("dups")));
        QSignalSpy dupsDone(&h.app().duplicates(), &DuplicateProvider::scanFinished);
        h.page()->findChild<QPushButton*>(QStringLiteral("scanButton"))->click();
        QVERIFY(dupsDone.wait(10000));

        // What is noted about a list before the switch and expected after it. The -1 stands for no
        // row, as QModelIndex also reports it.
        struct Place {
            int page;
            QString list;
            int top = -1;
            int current = -1;
        };
        QList<Place> places = {{2, QStringLiteral("fileList")}, {3, QStringLiteral("groupList")}};
        // Looks the list up afresh at each call, because a pointer kept from before would dangle
        // once its page has been replaced.
        const auto listOf = [&h](const Place& place) { return h.page()->findChild<QListView*>(place.list); };
        // Takes the row two pixels below the upper edge, in the middle of the width. If no row
        // lies there, the invalid index gives -1.
        const auto topOf = [](QListView* list) {
            return list->indexAt(QPoint(list->viewport()->width() / 2, 2)).row();
        };
        for (Place& place : places) {
            h.home()->select(place.page);
            QListView* list = listOf(place);
            // Until the rows are laid out the scroll range is 0, and setting a position would have
            // no effect.
            QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
            if (place.page == 3) {
                // An unfolded tile makes the rows above the place taller than
                // they will be when the page is made again.
                list->model()->setData(list->model()->index(1, 0), true, DuplicateGroupModel::ExpandedRole);
            }
            // The current row is set before the scroll position, because setting it can scroll the
            // list to bring that row into view and would undo the position.
            list->setCurrentIndex(list->model()->index(37, 0));
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
            place.top = topOf(list);
            place.current = list->currentIndex().row();
            // Makes sure that the list has really scrolled, and that the unfolded tile in row 1
            // lies above the visible part.
            QVERIFY(place.top > 3);
        }
        h.home()->select(8);
        h.app().locale().setLocale(QStringLiteral("en"));
        for (const Place& place : places) {
            h.home()->select(place.page);
            QListView* list = listOf(place);
            // Retried, because the place can be restored only after the new page has laid out its
            // rows.
            QTRY_COMPARE(topOf(list), place.top);
            QCOMPARE(list->currentIndex().row(), place.current);
        }
        QCOMPARE(navLabel(h, 2), QStringLiteral("Large Files"));
        // Left at its top, a list opens at its top: its current row, out of
        // sight below, does not pull it down.
        listOf(places.back())->verticalScrollBar()->setValue(0);
        // Leaving the page and coming back makes it again, this time without a change of language.
        h.home()->select(8);
        h.home()->select(places.back().page);
        QCOMPARE(listOf(places.back())->currentIndex().row(), places.back().current);
        // Gives a late scroll towards the current row time to happen, so the check after it would
        // catch it.
        QTest::qWait(50);
        QCOMPARE(topOf(listOf(places.back())), 0);
    }

    void sameThemeIsRewrittenSameLanguageIsNot() {
        GuiHarness h(R"({"locale":"zh"})", QStringLiteral("light"));
        h.start();
        // Removes the key behind the provider's back. If it is there again afterwards, setting the
        // same mode must have written it. The temporary object saves its change when it is
        // destroyed at the end of the statement.
        QSettings(h.preferencesPath(), QSettings::IniFormat).remove(QStringLiteral("theme_mode"));
        h.app().theme().setMode(QStringLiteral("light"));
        // A fresh object reads the stored value, not a copy held by the provider.
        QCOMPARE(QSettings(h.preferencesPath(), QSettings::IniFormat).value("theme_mode").toString(),
                 QStringLiteral("light"));
        h.app().locale().setLocale(QStringLiteral("zh"));
        QCOMPARE(h.settingsText(), std::string(R"({"locale":"zh"})"));
        // An unknown mode is refused and the current one stays, unlike at start-up, where an
        // unknown stored mode gives "system".
        h.app().theme().setMode(QStringLiteral("blue"));
        QCOMPARE(h.app().theme().mode(), QStringLiteral("light"));
    }

    // A count a page hands in as a number is grouped as the language groups
    // it, and a count a scan reports is grouped where the scan words it.
    void countsAreGroupedInBothLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QVariant>("n");
        QTest::addColumn<QString>("expected");
        // The rows pass the count as int, as qint64 and as an unsigned 64-bit number, because each
        // type reaches the grouping as a different kind of QVariant.
        QTest::newRow("zh int") << "zh" << QVariant(100000) << QStringLiteral("100,000 项");
        QTest::newRow("en qint64") << "en" << QVariant(qint64(1234567)) << QStringLiteral("1,234,567 items");
        QTest::newRow("en unsigned") << "en" << QVariant(qulonglong(1000)) << QStringLiteral("1,000 items");
        QTest::newRow("en below a thousand") << "en" << QVariant(999) << QStringLiteral("999 items");
        // One takes the singular in English, so the grouping must not hide the number from the
        // choice of form; zero takes the plural.
        QTest::newRow("en one keeps its form") << "en" << QVariant(1) << QStringLiteral("1 item");
        QTest::newRow("zh one") << "zh" << QVariant(qint64(1)) << QStringLiteral("1 项");
        QTest::newRow("en zero") << "en" << QVariant(0) << QStringLiteral("0 items");
        // A text is not a count: it goes in as written.
        QTest::newRow("en text") << "en" << QVariant(QStringLiteral("12345")) << QStringLiteral("12345 items");
    }

    void countsAreGroupedInBothLanguages() {
        QFETCH(QString, language);
        QFETCH(QVariant, n);
        QFETCH(QString, expected);
        LocalizationScope scope(language);
        LocalizationScope::setCurrent(&scope);
        QCOMPARE(appText("junk.itemCount", {{QStringLiteral("n"), n}}), expected);
        // The scope is a local object, so the global pointer to it is cleared before it goes out
        // of reach.
        LocalizationScope::setCurrent(nullptr);
    }

    void aScannedCountIsGroupedInTheWindowsWords() {
        test::FakeRecycleBin bin;
        // The third value is the number of items, which comes back in the note as "12,345".
        bin.nextQuery = {0, 5'000'000, 12'345};
        std::vector<JunkItem> found;
        RecycleBinScanner(bin).scan([&found](const JunkItem& item) { found.push_back(item); });
        QCOMPARE(found.size(), std::size_t(1));
        // Checked first, because the note is optional and is dereferenced below.
        QVERIFY(found[0].note);
        LocalizationScope english(QStringLiteral("en"));
        LocalizationScope::setCurrent(&english);
        // The note carries a message and its values, not finished text, so the same object can be
        // worded in two languages. With no scope set, the Chinese words are used.
        QCOMPARE(appText(*found[0].note), QStringLiteral("12,345 items"));
        LocalizationScope::setCurrent(nullptr);
        QCOMPARE(appText(*found[0].note), QStringLiteral("12,345 个项目"));
    }

    void isDueFollowsTheRules_data() {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<qint64>("lastRunAgo");   // -1: never
        QTest::addColumn<qint64>("lastSkipAgo");  // -1: never
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("days");
        // With no run on record the reminder is due at once, and the days shown are the length of
        // the interval.
        QTest::newRow("never run") << "weekly" << qint64(-1) << qint64(-1) << true << 7;
        // Days are counted whole: 6 days and 23 hours give 6, one short of the week. In the same
        // way 23 hours give 0 in the daily row.
        QTest::newRow("weekly, 6 d 23 h ago") << "weekly" << 6 * kDay + 23 * kHour << qint64(-1) << false << 6;
        QTest::newRow("weekly, 7 d ago") << "weekly" << 7 * kDay << qint64(-1) << true << 7;
        QTest::newRow("daily, 23 h ago") << "daily" << 23 * kHour << qint64(-1) << false << 0;
        QTest::newRow("daily, 1 d ago") << "daily" << kDay << qint64(-1) << true << 1;
        QTest::newRow("monthly, 29 d ago") << "monthly" << 29 * kDay << qint64(-1) << false << 29;
        // A last run in the future, as after the clock was set back, is not due and gives a
        // negative number of days.
        QTest::newRow("last run 3 d in the future") << "daily" << -3 * kDay << qint64(-1) << false << -3;
        QTest::newRow("postponed 23 h 59 min ago") << "weekly" << qint64(-1) << 24 * kHour - 60'000 << false << 7;
        // The limit is inclusive: exactly 24 hours after a postponement the reminder is due again,
        // while one minute less, in the row above, is too early.
        QTest::newRow("postponed 24 h ago") << "weekly" << qint64(-1) << 24 * kHour << true << 7;
        QTest::newRow("postponed in the future") << "weekly" << qint64(-1) << -kHour << false << 7;
        // Both conditions have to hold. The postponement ran out long ago, but the last run is 2
        // days old and the week is not over.
        QTest::newRow("postponed long ago, run recently") << "weekly" << 2 * kDay << 5 * kDay << false << 2;
    }

    void isDueFollowsTheRules() {
        QFETCH(QString, interval);
        QFETCH(qint64, lastRunAgo);
        QFETCH(qint64, lastSkipAgo);
        QFETCH(bool, due);
        QFETCH(int, days);
        test::TempDir dir;
        const std::int64_t now = 1'709'632'800'000;
        json stored = {{"schedule.enabled", true}, {"schedule.interval", interval.toStdString()}};
        // For -1 the member is left out of the file altogether, since a stored number would be
        // read as a time.
        if (lastRunAgo != -1) stored["schedule.lastRunMs"] = now - lastRunAgo;
        if (lastSkipAgo != -1) stored["schedule.lastSkipMs"] = now - lastSkipAgo;
        SettingsStore settings(dir.writeText("settings.json", stored.dump()));
        // The clock always gives the same moment, so rows that lie exactly on a limit cannot tip
        // over while the test runs.
        ScheduleProvider schedule(settings, [now] { return now; });
        // The stored values have to be loaded before the questions below mean anything.
        schedule.load();
        QCOMPARE(schedule.isDue(), due);
        QCOMPARE(schedule.reminderDays(), days);
        // Switched off, the reminder is not due whatever the row says, including the rows that
        // were due a moment ago.
        schedule.setEnabled(false);
        QVERIFY(!schedule.isDue());
    }
};

}  // namespace kelvane

// The order matters: prepareGui runs before the QApplication exists and finishGuiSetup needs the
// finished object. The tests come last because widgets cannot be created without an application.
int main(int argc, char** argv) {
    kelvane::prepareGui();
    QApplication app(argc, argv);
    kelvane::finishGuiSetup(app);
    kelvane::ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
