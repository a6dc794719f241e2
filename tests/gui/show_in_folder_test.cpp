// "Show in folder" on the rows of the disk map, history, startup and
// programs pages: what each row hands the shell, recorded in the platform's
// place, and which rows offer nothing to show.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "disk_map_test_support.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/history_provider.h"
#include "presentation/providers/installed_programs_provider.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/screens/history_screen.h"
#include "presentation/screens/installed_programs_screen.h"
#include "presentation/screens/startup_manager_screen.h"
#include "presentation/widgets/show_in_folder.h"
#include "presentation/widgets/treemap_view.h"
#include "startup_fixture.h"

namespace kelvane {
namespace {

// A row, and the path its "Show in folder" hands the shell (none: the row
// offers no such entry).
struct RowCase {
    // Text the row displays in column 0; rowWhere matches it exactly, so for history rows it is
    // the full path and for startup and program rows the name.
    std::string row;
    std::optional<std::string> shown;
};

// Scans the rows from the top and returns the first whose display text equals the given text. When
// none does, it logs a warning and returns -1, for which the model gives an invalid index.
int rowWhere(const QAbstractItemModel& model, const std::string& text) {
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data().toString() == QString::fromStdString(text)) return row;
    }
    qWarning("no row %s", text.c_str());
    return -1;
}

}  // namespace

// Each test fills a page from made-up data, waits for its provider to finish, opens a row's menu
// by key or mouse event and compares what _chooseShowInFolder returns with the expected path.
// QTest runs init before and cleanup after each test slot, so the recorder is in place for the
// whole of it.
class ShowInFolderTest : public QObject {
    Q_OBJECT

private slots:
    // The opener set here captures this fixture and records the path instead of launching a file
    // manager. It is installed outside the object, so cleanup has to drop it again.
    void init() {
        setFolderOpener([this](const std::string& path) {
            _handed.push_back(path);
            return true;
        });
    }
    void cleanup() { setFolderOpener({}); }

    void diskMapTilesShowTheirFileOrFolder() {
        test::TempDir dir;
        // The sizes fix the tile order the test relies on: 300,000 bytes put big.bin at tile 0,
        // and the 100,000 bytes inside folder put that at tile 1.
        dir.writeFile("big.bin", 300'000, 'b');
        dir.writeFile("folder/inner.dat", 100'000, 'i');
        test::PageEnvironment env;
        DiskTreemapProvider provider;
        DiskAnalysisScreen page(provider, env.theme);
        page.resize(900, 600);
        page.show();
        provider.scan(QString::fromStdString(dir.path()), 2);
        QTRY_COMPARE(provider.status(), DiskTreemapProvider::Status::scanned);
        auto* map = page.findChild<TreemapView*>(QStringLiteral("treemapView"));
        // Being scanned does not mean the view has laid out its tiles, so the test waits for both
        // before it indexes tiles()[1] below.
        QTRY_VERIFY(map->tiles().size() == 2);

        // The keyboard's tile (the largest first) by the menu key.
        map->setFocus();
        QTest::keyClick(map, Qt::Key_Menu);
        QCOMPARE(_chooseShowInFolder(), std::optional(dir.join("big.bin")));
        // The mouse asks with Shift held: a plain right click goes up.
        const QPointF folder = map->tiles()[1].second.center();
        // The press is built by hand to carry both the right button and Shift at the tile's
        // centre. No release follows, so the menu has to open on the press itself.
        QMouseEvent press(QEvent::MouseButtonPress, folder, map->mapToGlobal(folder), Qt::RightButton, Qt::RightButton,
                          Qt::ShiftModifier);
        QApplication::sendEvent(map, &press);
        QCOMPARE(_chooseShowInFolder(), std::optional(dir.join("folder")));
        // Asking for the menu on a folder tile must not navigate: the map still stands at the
        // scanned root.
        QCOMPARE(provider.current(), provider.root());
    }

    void historyRowsShowWhereTheItemIsNow() {
        test::TempDir dir;
        // Builds one log entry of run r1. File and folder paths are placed under the temporary
        // directory, while a registry key is kept as given because it is no file path. None of
        // these files is created, so the expected paths follow from the log and not from what is
        // on disk.
        const auto entry = [&dir](std::int64_t seq, HistoryKind kind, const std::string& path, HistoryMethod method,
                                  RemovalOutcome outcome = RemovalOutcome::removed) {
            HistoryEntry e;
            e.timeMs = 1'798'961'520'000;
            e.run = "r1";
            e.seq = seq;
            e.module = "large";
            e.kind = kind;
            e.path = kind == HistoryKind::registryKey ? path : dir.join(path);
            e.method = method;
            e.outcome = outcome;
            return e;
        };
        HistoryLog log;
        log.entries = {
            entry(1, HistoryKind::file, "films/old.iso", HistoryMethod::recycleBin),
            entry(2, HistoryKind::folder, "cache/thumbs", HistoryMethod::permanent),
            entry(3, HistoryKind::file, "films/back.mkv", HistoryMethod::recycleBin),
            entry(4, HistoryKind::file, "system/kept.log", HistoryMethod::recycleBin, RemovalOutcome::protectedPath),
            entry(5, HistoryKind::registryKey, "HKCU\\Software\\Gone", HistoryMethod::registryExport)};
        // The id joins run and sequence number: "r1.3" names entry 3, films/back.mkv, restored 80
        // seconds after its removal. That is why its row expects the file itself, while old.iso,
        // also sent to the Recycle Bin, expects its parent folder.
        log.restores = {{1'798'961'600'000, "r1.3", RestoreOutcome::restored, {}}};
        test::PageEnvironment env;
        HistoryProvider provider([log] { return log; }, [](const std::vector<HistoryItem>&,
                                                           std::stop_token) { return std::vector<RestoreResult>{}; });
        HistoryScreen page(provider);
        page.resize(900, 600);
        page.show();
        QTRY_COMPARE(provider.status(), HistoryProvider::Status::loaded);
        // All five entries belong to run r1, which is expanded once the log has loaded so that
        // rowWhere can find their rows by path.
        provider.toggleExpanded("r1");
        auto* list = page.findChild<QListView*>(QStringLiteral("historyList"));
        const std::vector<RowCase> cases = {
            {dir.join("films/old.iso"), dir.join("films")},              // in the Recycle Bin: the folder it left
            {dir.join("cache/thumbs"), dir.join("cache")},               // deleted for good: the folder it was in
            {dir.join("films/back.mkv"), dir.join("films/back.mkv")},    // restored: where it is again
            {dir.join("system/kept.log"), dir.join("system/kept.log")},  // refused: it never left
            {"HKCU\\Software\\Gone", std::nullopt},                      // a registry key has no folder
        };
        for (const RowCase& c : cases) {
            _menuKeyOn(list, rowWhere(*list->model(), c.row));
            QCOMPARE(_chooseShowInFolder(), c.shown);
        }
        // A right click on a row opens the same menu.
        const QRect row = list->visualRect(list->model()->index(rowWhere(*list->model(), cases[0].row), 0));
        // The event goes to the viewport because visualRect gives viewport coordinates. The loop
        // left the registry key, which offers nothing, as the current row, so getting the first
        // case's folder shows that the clicked position picks the row, not the keyboard's.
        QContextMenuEvent click(QContextMenuEvent::Mouse, row.center(), list->viewport()->mapToGlobal(row.center()));
        QApplication::sendEvent(list->viewport(), &click);
        QCOMPARE(_chooseShowInFolder(), cases[0].shown);
    }

    void startupRowsShowTheFileTheyRunWhenItIsOnDisk() {
        test::TempDir dir;
        // The space in the name makes the quotes matter: the command "<dir>/app one.exe" --tray
        // must yield the whole quoted path, not the part before the first blank.
        dir.writeFile("app one.exe", 10, 'x');
        dir.writeFile("tool.exe", 10, 'x');
        test::StartupFixture fixture;
        // Built by hand rather than with folderStartupItem, whose command points to a fixed
        // C:\Tools path, because this target must exist in the temporary directory. The expected
        // result is the program tool.exe without its /min argument, not the Tool.lnk shortcut that
        // starts it.
        StartupItem shortcut{"startupFolderUser::" + dir.join("Tool.lnk"),
                             "Tool",
                             dir.join("tool.exe") + " /min",
                             StartupSource::startupFolderUser,
                             std::nullopt,
                             std::nullopt,
                             dir.join("Tool.lnk")};
        // Has to be filled before provider->scan(), as the fixture's scan callback returns the
        // contents of found at the time it runs.
        fixture.found = {
            test::registryStartupItem(StartupSource::registryRunCurrentUser, "Quoted",
                                      "\"" + dir.join("app one.exe") + "\" --tray"),
            test::registryStartupItem(StartupSource::registryRunCurrentUser, "Gone",
                                      "\"" + dir.join("gone.exe") + "\""),
            test::registryStartupItem(StartupSource::registryRunCurrentUser, "Bare",
                                      "rundll32.exe shell32.dll,Control"),
            shortcut,
        };
        test::PageEnvironment env;
        auto provider = fixture.makeProvider();
        StartupManagerScreen page(*provider);
        page.resize(900, 700);
        page.show();
        provider->scan();
        QTRY_COMPARE(provider->status(), StartupProvider::Status::scanned);
        auto* list = page.findChild<QListView*>(QStringLiteral("startupList"));
        const std::vector<RowCase> cases = {
            {"Quoted", dir.join("app one.exe")},
            {"Gone", std::nullopt},  // its file is not on disk
            {"Bare", std::nullopt},  // a name the system finds on its own path
            {"Tool", dir.join("tool.exe")},
        };
        for (const RowCase& c : cases) {
            _menuKeyOn(list, rowWhere(*list->model(), c.row));
            QCOMPARE(_chooseShowInFolder(), c.shown);
        }
    }

    void programRowsShowTheirInstallLocationWhenKnown() {
        test::TempDir dir;
        const auto program = [](std::string name, std::optional<std::string> location) {
            InstalledProgram p;
            p.name = std::move(name);
            // Reads p.name, not name: the parameter has already been moved from at this point.
            p.keyPath = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + p.name;
            p.installLocation = std::move(location);
            return p;
        };
        const std::vector<InstalledProgram> programs = {program("Located", dir.path()), program("Nowhere", {})};
        // The loader holds its own copy of the list, so it does not depend on the local vector.
        InstalledProgramsProvider provider([programs] { return programs; });
        test::PageEnvironment env;
        InstalledProgramsScreen page(provider, env.theme);
        page.resize(900, 600);
        page.show();
        QTRY_COMPARE(provider.status(), InstalledProgramsProvider::Status::loaded);
        // The install location is itself the folder to show, so it is handed over unchanged and
        // not replaced by its parent. A program without one has no entry.
        const std::vector<RowCase> cases = {{"Located", dir.path()}, {"Nowhere", std::nullopt}};
        for (const RowCase& c : cases) {
            _menuKeyOn(page.list(), rowWhere(*page.list()->model(), c.row));
            QCOMPARE(_chooseShowInFolder(), c.shown);
        }
    }

private:
    // Makes the row current first, since a key press carries no position and the menu key acts on
    // the current row. Follow each call with _chooseShowInFolder, which closes the menu before the
    // next row's turn.
    void _menuKeyOn(QListView* list, int row) {
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Menu);
    }

    // Chooses "Show in folder" in the menu that is open and returns what the
    // shell was handed; none when no menu opened or it offered no such entry.
    std::optional<std::string> _chooseShowInFolder() {
        // Finds the menu as the application's active popup. This needs pages that open it without
        // blocking: with exec() the key or mouse event would not return until the menu closed, and
        // this line would run too late.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return std::nullopt;
        // Drops paths recorded by earlier choices, so the count below covers this trigger alone.
        _handed.clear();
        if (auto* show = menu->findChild<QAction*>(QStringLiteral("showInFolderAction"))) show->trigger();
        // Triggering the action from code does not close the popup, and one left open could be
        // taken for the next row's menu.
        menu->close();
        // Exactly one hand-over counts; a path handed over twice gives none as well, and so fails
        // a case that expects a path.
        if (_handed.size() != 1) return std::nullopt;
        return _handed.front();
    }

    // Paths received by the opener from init, in call order. One fixture object serves all tests,
    // so _chooseShowInFolder empties it before each use.
    std::vector<std::string> _handed;
};

}  // namespace kelvane

QTEST_MAIN(kelvane::ShowInFolderTest)
#include "show_in_folder_test.moc"
