// The whole window read the way a screen reader reads it, in English and in
// Chinese, before a scan and with results; and the keyboard-only paths
// through the duplicate list and the disk map.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <iterator>

#include "disk_map_test_support.h"
#include "domain/entities/junk_category_type.h"
#include "gui_harness.h"
#include "page_driver.h"
#include "platform/files/file_system.h"
#include "platform/hashing/file_hasher.h"
#include "presentation/gui_setup.h"
#include "presentation/models/duplicate_group_model.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/residue_provider.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/widgets/sidebar_nav.h"
#include "presentation/widgets/treemap_view.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

using test::GuiHarness;
using test::TempDir;

// The first eight destinations; the settings page after them is not read yet.
const char* const kPages[] = {"junk", "residue", "largeFiles", "duplicates", "startup", "disk", "programs", "history"};

// Han characters and the full-width punctuation that comes with them.
const QRegularExpression kChinese(QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
// Words the Chinese design itself writes in Latin letters: names, units,
// registry roots, the hints' sample folders, the command line, the browsers
// and folders the junk categories name.
const QStringList kLatinInChinese = {"TreeMap", "SHA1",    "size",    "hash",    "HKCU", "HKLM",        "Run",
                                     "RunOnce", "Kelvane", "Auto",    "English", "More", "Community",   "Windows",
                                     "MB",      "KB",      "GB",      "TB",      "ms",   "reg",         "lnk",
                                     "APPDATA", "help",    "iso",     "mp4",     "zip",  "Wow6432Node", "DNS",
                                     "Chrome",  "Edge",    "Firefox", "TEMP",    "Temp", "setup",       "dmp"};

// One text or control that breaks a rule, with the phase and page it was met on. They are
// collected instead of failing at the first, so one run lists them all.
struct Finding {
    QString where;
    QString text;
};

QString describe(QAccessibleInterface* iface) {
    // Rows and cells of item views have no QObject of their own, so this can be null; the class
    // name then falls back to "item" and the object name to an empty string.
    QObject* object = iface->object();
    return QStringLiteral("%1 '%2' (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item"),
             object ? object->objectName() : QString())
        .arg(int(iface->role()));
}

// Every shown element below `root`, with its name, description and, for a
// widget, its tooltip.
void walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*, const QStringList&)>& visit,
          int depth = 0) {
    // A hidden element is left out together with everything below it. The depth limit ends the
    // walk should the tree ever lead back into itself.
    if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible) return;
    QStringList texts{iface->text(QAccessible::Name), iface->text(QAccessible::Description)};
    if (auto* widget = qobject_cast<QWidget*>(iface->object())) texts << widget->toolTip();
    visit(iface, texts);
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), visit, depth + 1);
}

// Tells whether Chinese text still holds an untranslated Latin word. The text is split at white
// space, and each run of two or more letters in a token is looked up in kLatinInChinese. "扫描
// Kelvane" gives false and "扫描 files" gives true; a single letter is never looked up.
bool latinWordLeft(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (const QString& token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // Paths, file and folder names, numbers with units and digests are
        // what they are in any language.
        static const QRegularExpression name(QStringLiteral("[\\\\/.:0-9_-]"));
        // The whole token is skipped, so acme.exe or 12MB needs no entry in the list.
        if (token.contains(name)) continue;
        for (auto m = word.globalMatch(token); m.hasNext();) {
            // The lookup minds case: "size" is on the list, but "Size" would be reported.
            if (!kLatinInChinese.contains(m.next().captured())) return true;
        }
    }
    return false;
}

// Qt Test runs the private slots as tests, once for each row of the matching _data slot where
// there is one. The helpers with a leading underscore are plain private functions, so it does not
// run them. Each test sets up its own window and planted files. Q_OBJECT in a .cpp file is why the
// .moc file is included at the end.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageSpeaksOneLanguageAndNamesEveryControl_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Chinese") << QStringLiteral("zh");
    }
    // Reads the eight pages twice, before and after the app's own scans, since result rows and
    // their labels can only be checked once there is something to show.
    void everyPageSpeaksOneLanguageAndNamesEveryControl() {
        QFETCH(QString, language);
        TempDir planted;
        // The two photos have the same size and content, so these four files give four large-file
        // items but a single duplicate group.
        planted.writeFile("media/Win11_23H2.iso", 3'000'000);
        planted.writeFile("media/holiday.mp4", 2'000'000);
        planted.writeFile("Photos/IMG_0001.jpg", 400'000, 'p');
        planted.writeFile("Backup/IMG_0001.jpg", 400'000, 'p');

        GuiHarness h("{\"locale\":\"" + language.toStdString() + "\"}");
        h.start();
        QList<Finding> findings;
        const auto readAll = [&](const QString& phase) {
            for (int i = 0; i < int(std::size(kPages)); ++i) {
                // The page is chosen by index, so kPages has to keep the order of the navigation;
                // its names serve only the messages.
                h.home()->select(i);
                QTest::qWait(20);
                _read(h, language, phase + u' ' + QString::fromLatin1(kPages[i]), findings);
            }
        };
        readAll(QStringLiteral("before a scan:"));

        KelvaneApp& app = h.app();
        // The spies are made before their scans start, so that a signal which comes early is not
        // missed.
        QSignalSpy junk(&app.scan(), &ScanProvider::scanFinished);
        app.scan().scanAll();
        QSignalSpy residue(&app.residue(), &ResidueProvider::scanFinished);
        app.residue().scan();
        // Has to be set before the scan. The planted files are 3 MB at most, and a lower limit of
        // one byte takes them all in.
        app.largeFiles().setMinBytes(1);
        app.largeFiles().scan(planted.path());
        app.duplicates().setMinBytes(1);
        app.duplicates().scan({planted.path()});
        app.startup().scan();
        app.diskMap().scan(QString::fromStdString(planted.path()), 6);
        app.programs().refresh();
        QVERIFY(junk.wait(20000));
        // This scan may have ended while the junk scan was being waited for. QSignalSpy::wait()
        // only notices signals that arrive during the call, so the spy's record is checked
        // instead.
        QTRY_VERIFY_WITH_TIMEOUT(!residue.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.largeFiles().status() == LargeFileStatus::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.duplicates().status() == DuplicateStatus::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.diskMap().status() == DiskTreemapProvider::Status::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!app.startup().isBusy(), 20000);
        // Makes sure the second reading meets filled pages; with empty ones it could pass without
        // having read a single result.
        QCOMPARE(app.largeFiles().storedItems().size(), std::size_t(4));
        QCOMPARE(app.duplicates().groups().size(), std::size_t(1));
        readAll(QStringLiteral("with results:"));

        for (const Finding& f : findings) qWarning("%s: %s", qPrintable(f.where), qPrintable(f.text));
        QVERIFY2(findings.isEmpty(), "texts in the wrong language or controls without a name (above)");
    }

    // Tab walks each page in reading order: down the page, and left to
    // right along a row.
    void tabFollowsReadingOrder_data() {
        QTest::addColumn<bool>("withResults");
        QTest::newRow("before a scan") << false;
        QTest::newRow("with results") << true;
    }
    void tabFollowsReadingOrder() {
        QFETCH(bool, withResults);
        TempDir planted;
        planted.writeFile("a/one.bin", 300'000, 'x');
        planted.writeFile("b/one.bin", 300'000, 'x');
        GuiHarness h("{\"locale\":\"en\"}");
        h.start();
        if (withResults) {
            KelvaneApp& app = h.app();
            app.largeFiles().setMinBytes(1);
            app.largeFiles().scan(planted.path());
            app.duplicates().setMinBytes(1);
            app.duplicates().scan({planted.path()});
            app.diskMap().scan(QString::fromStdString(planted.path()), 6);
            QTRY_VERIFY_WITH_TIMEOUT(app.largeFiles().status() == LargeFileStatus::scanned &&
                                         app.duplicates().status() == DuplicateStatus::scanned &&
                                         app.diskMap().status() == DiskTreemapProvider::Status::scanned,
                                     20000);
        }
        for (int i = 0; i < int(std::size(kPages)); ++i) {
            h.home()->select(i);
            QTest::qWait(20);
            QWidget* page = h.page();
            page->setFocus();
            QList<QWidget*> chain;
            // Eighty presses are the upper limit; the loop normally ends earlier, when Tab has
            // gone full circle and reaches a control it has already met.
            for (int step = 0; step < 80; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                if (!page->isAncestorOf(focus)) continue;  // the navigation bar
                if (chain.contains(focus)) break;
                chain << focus;
            }
            for (int k = 1; k < chain.size(); ++k) {
                // The controls can have different parents, so their positions are brought into
                // page coordinates before they are compared.
                const QRect a(chain[k - 1]->mapTo(page, QPoint()), chain[k - 1]->size());
                const QRect b(chain[k]->mapTo(page, QPoint()), chain[k]->size());
                // Same row when they overlap vertically; otherwise the next is lower.
                const bool sameRow = a.top() < b.bottom() && b.top() < a.bottom();
                // Take a control that covers 10 to 39 vertically. A next one covering 20 to 49
                // shares its row and must start further right; one that starts at 50 is lower and
                // passes; one covering 0 to 9 lies above and fails.
                const bool inOrder = sameRow ? b.left() > a.left() : b.top() >= a.bottom() - 2;
                QVERIFY2(inOrder, qPrintable(QStringLiteral("%1: %2 before %3")
                                                 .arg(QString::fromLatin1(kPages[i]), chain[k - 1]->objectName(),
                                                      chain[k]->objectName())));
            }
        }
    }

    // Keys alone: into the list, tick and untick a copy, tick one, then
    // the clean button and the question's confirm button.
    void duplicatesCanBeTickedAndCleanedFromTheKeyboard() {
        TempDir dir;
        dir.writeFile("a/one.bin", 300'000, 'x');
        dir.writeFile("b/one.bin", 300'000, 'x');
        // The provider's callback notes each path here and reports success without moving
        // anything, so the planted files stay on disk. It is declared before the provider because
        // the lambda keeps a reference to it.
        std::vector<std::string> recycled;
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(),
                                   [&recycled](const std::string& path) {
                                       recycled.push_back(path);
                                       return true;
                                   });
        test::PageEnvironment env(QStringLiteral("en"));
        DuplicateFilesScreen page(provider);
        page.resize(960, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        provider.setMinBytes(1);
        auto* field = test::child<QPlainTextEdit>(&page, QStringLiteral("directoriesField"));
        field->setFocus();
        QTest::keyClicks(field, QString::fromStdString(dir.path()));
        QSignalSpy scanned(&provider, &DuplicateProvider::scanFinished);
        // Ctrl+Return starts the scan; in a multi-line field Return alone would normally be a line
        // break.
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(scanned.wait(10000));
        QCOMPARE(provider.groups().size(), std::size_t(1));
        // Clears any ticks left by the scan, so that the ones checked below come from the keys
        // alone.
        provider.deselectAll();

        auto* list = test::child<QListView>(&page, QStringLiteral("groupList"));
        QVERIFY(_tabTo(&page, list));
        // A copy, because cleaning may change the provider's own groups and the paths are still
        // needed afterwards.
        const DuplicateGroup group = provider.groups()[0];
        QTest::keyClick(list, Qt::Key_Down);  // to the second copy
        // The list row is a whole group, and the arrow keys move between the copies inside it; the
        // role counts them from zero.
        QCOMPARE(list->currentIndex().data(DuplicateGroupModel::FocusedCopyRole).toInt(), 1);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(provider.isSelected(group.paths[1]));
        // The row reports the check state of the focused copy, so a screen reader can tell what
        // Space has just done.
        QCOMPARE(list->currentIndex().data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(!provider.isSelected(group.paths[1]));
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(provider.isSelected(group.paths[0]));
        QVERIFY(!provider.isSelected(group.paths[1]));
        QVERIFY(list->currentIndex()
                    .data(Qt::AccessibleTextRole)
                    .toString()
                    .contains(QString::fromStdString(group.paths[0])));

        auto* clean = test::child<QPushButton>(&page, QStringLiteral("cleanButton"));
        QVERIFY(_tabTo(&page, clean));
        // The question is modal: answered with keys once it is up.
        QTimer::singleShot(50, [this] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QVERIFY(_tabTo(dialog, dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"))));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        });
        QSignalSpy cleaned(&provider, &DuplicateProvider::cleanFinished);
        // The timer above has to be armed before this press: the question runs its own event loop,
        // and the press does not return until it is answered.
        QTest::keyClick(clean, Qt::Key_Space);
        QVERIFY(cleaned.wait(10000));
        QCOMPARE(recycled, std::vector<std::string>{group.paths[0]});
    }

    // Arrows between tiles, Enter into a folder, Backspace back up; the
    // focused tile is told by name, size and share.
    void theDiskMapIsWalkedWithKeys() {
        TempDir dir;
        // With 600,000 of 800,000 bytes, big is the larger tile at 75 % of the folder, and it is
        // the one focused first.
        dir.writeFile("big/inner.bin", 600'000);
        dir.writeFile("small.bin", 200'000);
        test::PageEnvironment env(QStringLiteral("en"));
        DiskTreemapProvider provider;
        DiskAnalysisScreen page(provider, env.theme);
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        provider.scan(QString::fromStdString(dir.path()), 6);
        QTRY_VERIFY_WITH_TIMEOUT(provider.status() == DiskTreemapProvider::Status::scanned, 10000);

        auto* map = page.findChild<TreemapView*>();
        QVERIFY(_tabTo(&page, map));
        QCOMPARE(map->focusedTile()->name, std::string("big"));
        QVERIFY2(map->accessibleDescription().startsWith(QStringLiteral("big, ")) &&
                     map->accessibleDescription().endsWith(QStringLiteral("% of this folder")),
                 qPrintable(map->accessibleDescription()));
        // Depending on the layout, small.bin lies to the right of big or below it. One of the two
        // keys reaches it, and the other must leave the focus on a tile that ends up being
        // small.bin. The way back works the same.
        QTest::keyClick(map, Qt::Key_Right);
        QTest::keyClick(map, Qt::Key_Down);
        QCOMPARE(map->focusedTile()->name, std::string("small.bin"));
        QTest::keyClick(map, Qt::Key_Left);
        QTest::keyClick(map, Qt::Key_Up);
        QCOMPARE(map->focusedTile()->name, std::string("big"));
        // The breadcrumb grows from the root alone to the root and big, and the focus lands on the
        // only tile inside.
        QTest::keyClick(map, Qt::Key_Return);
        QCOMPARE(provider.breadcrumb().size(), 2);
        QCOMPARE(map->focusedTile()->name, std::string("inner.bin"));
        QTest::keyClick(map, Qt::Key_Backspace);
        QCOMPARE(provider.breadcrumb().size(), 1);
    }

    // Focus cannot leave the open reminder; Tab goes round its buttons.
    void theReminderKeepsTheFocusUntilAnswered() {
        // The schedule is enabled and its last run lies far in the past, so the reminder is due
        // and opens by itself after the start.
        GuiHarness h("{\"schedule.enabled\":true,\"schedule.lastRunMs\":1700000000000}");
        h.start();
        QObject* reminder = h.object(QStringLiteral("reminderDialog"));
        QTRY_VERIFY_WITH_TIMEOUT(reminder->property("opened").toBool(), 5000);
        auto* dialog = qobject_cast<QWidget*>(reminder);
        for (int i = 0; i < 5; ++i) {
            h.key(Qt::Key_Tab);
            QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        }
        // Tab is not the only way out: focus set by code on the window behind the dialog must not
        // stay there either.
        h.home()->navigation()->setFocus();
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        h.key(Qt::Key_Escape);
        QVERIFY(!reminder->property("opened").toBool());
    }

    // A language change re-labels the page shown, its rows and an open
    // question at once, and keeps the results and what was typed.
    void aLanguageChangeRelabelsEverythingAndKeepsWhatIsThere() {
        TempDir planted;
        planted.writeFile("a/one.bin", 300'000, 'x');
        planted.writeFile("b/one.bin", 300'000, 'x');
        GuiHarness h("{\"locale\":\"zh\"}");
        h.start();
        KelvaneApp& app = h.app();
        // This translation context belongs to Qt and not to the app, so it shows that Qt's own
        // texts were loaded in Chinese as well.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        h.home()->select(3);
        QWidget* page = h.page();
        auto* field = test::child<QPlainTextEdit>(page, QStringLiteral("directoriesField"));
        field->setPlainText(QString::fromStdString(planted.path()));
        app.duplicates().setMinBytes(1);
        QSignalSpy scanned(&app.duplicates(), &DuplicateProvider::scanFinished);
        app.duplicates().scan({planted.path()});
        QVERIFY(scanned.wait(10000));
        auto* title = test::child<QLabel>(page, QStringLiteral("pageTitle"));
        auto* list = test::child<QListView>(page, QStringLiteral("groupList"));
        QCOMPARE(title->text(), QStringLiteral("重复文件检测"));
        QVERIFY(list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("份相同")));

        QString dialogTitleBefore, dialogTitleAfter;
        // A ticked copy gives the clean button something to ask about. The tick must also survive
        // the language change, which the text "Clean selected (1)" proves at the end.
        app.duplicates().toggle(app.duplicates().groups()[0].paths[1], true);
        // Runs while the click below is still waiting in the question, so the captured locals are
        // alive. It reads the same heading before and after the change, which shows that an open
        // dialog is re-labelled in place, and then cancels so that nothing is cleaned.
        QTimer::singleShot(50, [&] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto* heading = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"));
            dialogTitleBefore = heading->text();
            app.locale().setLocale(QStringLiteral("en"));
            dialogTitleAfter = heading->text();
            dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        test::child<QPushButton>(page, QStringLiteral("cleanButton"))->click();
        QCOMPARE(dialogTitleBefore, QStringLiteral("确认清理"));
        QCOMPARE(dialogTitleAfter, QStringLiteral("Confirm cleaning"));

        // Still the same page object, so it was re-labelled and not rebuilt. The pointers taken
        // from it earlier are only valid because of that.
        QCOMPARE(h.page(), page);
        QCOMPARE(title->text(), QStringLiteral("Duplicate Finder"));
        QCOMPARE(field->toPlainText(), QString::fromStdString(planted.path()));
        QCOMPARE(app.duplicates().groups().size(), std::size_t(1));
        QVERIFY(list->model()
                    ->index(0, 0)
                    .data(Qt::AccessibleTextRole)
                    .toString()
                    .contains(QStringLiteral("identical copies")));
        QCOMPARE(test::child<QPushButton>(page, QStringLiteral("cleanButton"))->text(),
                 QStringLiteral("Clean selected (1)"));
        // Qt's own words follow: its dialogs' buttons are English again.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

private:
    // Presses Tab in `root` until `target` has the focus.
    static bool _tabTo(QWidget* root, QWidget* target) {
        // Covers a findChild that found nothing; the caller's QVERIFY then ends the test before
        // the pointer is used.
        if (!target) return false;
        // Sends no key if the target already has the focus. With no focused widget the key goes to
        // root, so the walk can begin there. A target not reached after sixty presses counts as
        // unreachable.
        for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : root, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }

    // Reads the window as it stands and adds to findings each focusable element without a name and
    // each text in the wrong language. A failing QVERIFY2 in here returns from this function only,
    // though the test is still marked as failed.
    void _read(GuiHarness& h, const QString& language, const QString& where, QList<Finding>& findings) {
        // What a scan found is named as it is on the disk, in any language:
        // a leftover folder called "Windows Media Player" stays so in Chinese.
        QStringList found;
        for (ResidueKind kind : {ResidueKind::fileDir, ResidueKind::registryKey, ResidueKind::deadShortcut})
            for (const ResidueItem& item : h.app().residue().items(kind)) found << QString::fromStdString(item.name);
        const auto withoutFound = [&found](QString text) {
            for (const QString& name : found)
                if (!name.isEmpty()) text.replace(name, QString());
            return text;
        };

        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(h.home());
        QVERIFY2(root, "no accessibility interface for the window");
        walk(root, [&](QAccessibleInterface* iface, const QStringList& texts) {
            const QAccessible::State state = iface->state();
            // A name made of spaces counts as none, since a screen reader would have nothing to
            // say.
            if (state.focusable && iface->text(QAccessible::Name).trimmed().isEmpty())
                findings.append({where, QStringLiteral("no name: ") + describe(iface)});
            for (const QString& text : texts) {
                if (text.isEmpty()) continue;
                // In English a single Chinese character is enough, except in the Chinese
                // language's own name, which passes only when it is the whole text. In Chinese the
                // found names are taken out first, and a Latin word that remains is reported.
                const bool wrong = language == QLatin1String("en")
                                       ? text.contains(kChinese) && text != QStringLiteral("中文（简体）")
                                       : latinWordLeft(withoutFound(text));
                if (wrong) findings.append({where, describe(iface) + QStringLiteral(": ") + text});
            }
        });
    }
};

}  // namespace
}  // namespace kelvane

// Written out in place of Qt's test macro because prepareGui runs before the QApplication exists
// and finishGuiSetup needs the finished object. qExec returns the number of failed tests, so the
// exit code is zero only when none failed.
int main(int argc, char** argv) {
    kelvane::prepareGui();
    QApplication app(argc, argv);
    kelvane::finishGuiSetup(app);
    kelvane::AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
