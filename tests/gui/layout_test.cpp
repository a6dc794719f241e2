// Every page at the window's smallest size and at a full-HD one, in both
// languages and both themes (and, run with QT_SCALE_FACTOR, at that scale):
// no label that does not wrap shows less than its text, no part reaches
// outside the part that holds it, and no list scrolls sideways or draws rows
// under its scroll bar.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "domain/entities/history_entry.h"
#include "gui_harness.h"
#include "holder_fakes.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "presentation/providers/residue_provider.h"
#include "presentation/providers/scan_provider.h"
#include "presentation/screens/uninstall_residue_screen.h"
#include "presentation/widgets/elided_label.h"
#include "presentation/widgets/junk_category_tile.h"
#include "support/temp_dir.h"

using kelvane::test::GuiHarness;
using kelvane::test::residueItem;
using kelvane::test::ScriptedResidueScanner;
using kelvane::test::TempDir;

namespace kelvane {

namespace {

// A label that elides on purpose, or whose text a screen reader reads whole
// elsewhere (its tooltip), is left to its own rules.
bool elidesOnPurpose(const QLabel* label) { return qobject_cast<const ElidedLabel*>(label) != nullptr; }

// Tells whether `widget` is the content a scroll area moves about: its parent must be that area's
// viewport. Such a child may rightly be taller than the viewport or start above it, so `cutParts`
// spares it the containment check. The exemption goes one level deep; parts inside the content are
// still held to the content's own edges.
bool insideScrolledContent(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
}

// Builds a path from the outermost ancestor down to the widget, so a finding can be located in the
// widget tree. An unnamed widget shows its class name instead, giving for example
// `QWidget/residueList/QLabel`.
QString where(const QWidget* widget) {
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(u'/');
}

// A scrolled part fits across when it needs no sideways bar, and its rows
// end where its viewport does, not under the vertical bar.
void checkScrolling(QAbstractScrollArea* area, QStringList& found) {
    // The bar's maximum is how far the content can be moved sideways, so the message tells the
    // overflow and not the content's full width.
    if (area->horizontalScrollBar()->isVisible())
        found << where(area) + QStringLiteral(" scrolls sideways (%1 px of content over %2)")
                                   .arg(area->horizontalScrollBar()->maximum())
                                   .arg(area->viewport()->width());
    // Plain scroll areas have no rows and stop here, as does an item view that has no model yet.
    auto* view = qobject_cast<QAbstractItemView*>(area);
    if (!view || !view->model()) return;
    const int shown = area->viewport()->width();
    // The cap of 50 keeps the reading quick on long lists. Only top-level rows and column 0 are
    // measured.
    for (int row = 0; row < std::min(view->model()->rowCount(), 50); ++row) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // `QRect::right()` is left + width - 1. In a 300 px viewport a row 300 wide from x 0 ends
        // at 299 and passes; one 301 wide ends at 300 and is reported as drawn to x 301.
        if (rect.isValid() && rect.right() >= shown) {
            found << where(view) + QStringLiteral(" draws row %1 to x %2 past its %3 px viewport")
                                       .arg(row)
                                       .arg(rect.right() + 1)
                                       .arg(shown);
            // One offending row is enough: a list that is too wide adds a single finding instead
            // of up to fifty.
            return;
        }
    }
}

// Walks the descendants of `page`, not `page` itself, and returns one readable line per fault
// found. The checks run in turn on each widget, so a single widget can add several lines. An empty
// list means that the visible parts passed.
QStringList cutParts(QWidget* page) {
    QStringList found;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        // Parts on hidden tabs may not have been laid out yet, so their sizes prove nothing.
        // Windows are skipped because their geometry is in screen coordinates, not their parent's.
        if (!widget->isVisible() || widget->isWindow()) continue;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) checkScrolling(area, found);
        QWidget* parent = widget->parentWidget();
        // `geometry()` is in the parent's coordinates, and the parent's `rect()` starts at 0,0, so
        // the two compare directly. In a parent 200 px wide, a child at x 190 and 20 wide ends at
        // 209 and is reported.
        if (parent && !insideScrolledContent(widget) && !parent->rect().contains(widget->geometry()))
            found << where(widget) + QStringLiteral(" reaches outside its parent");
        // A button's size hint covers its text along with the style's padding and any icon, so a
        // width below the hint means the layout squeezed it.
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            found << where(button) + QStringLiteral(" squeezes \"%1\" (%2 of %3 px)")
                                         .arg(button->text())
                                         .arg(button->width())
                                         .arg(button->sizeHint().width());
        // Rich text is passed over because the plain font measure below would count its tags as
        // visible characters. `mightBeRichText` also catches labels left on automatic format.
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || elidesOnPurpose(label) || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(label->text()))
            continue;
        if (label->wordWrap()) {
            // A wrapping label is cut when its lines need more height than it has.
            const int lines = label->heightForWidth(label->width());
            // Despite its name, `lines` is a height in pixels. One pixel of rounding is allowed:
            // with 40 needed, a label 39 high passes and one 38 high is reported.
            if (lines > label->height() + 1)
                found << where(label) + QStringLiteral(" cuts the lines of \"%1\" (%2 of %3 px high)")
                                            .arg(label->text())
                                            .arg(label->height())
                                            .arg(lines);
            continue;
        }
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // The contents rectangle already leaves out the frame and contents margins; the label's
        // own margin comes off both sides and the indent off one. Qt's default indent is -1, which
        // adds a pixel here: a 100 px label without margins has room 101 and is reported from 103
        // needed.
        const int room = label->contentsRect().width() - label->margin() * 2 - label->indent();
        if (needed > room + 1)
            found << where(label) +
                         QStringLiteral(" cuts \"%1\" (%2 of %3 px)").arg(label->text()).arg(room).arg(needed);
    }
    return found;
}

}  // namespace

// Both page tests and the tile test gather their findings first, print them as warnings and fail
// once at the end, so one run shows all the faults it reached. Each test builds its own harness,
// so no state passes between them.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Crosses two sizes, two languages and two themes into eight rows, named like `960x600 zh
    // dark`, the name to pass when running one alone.
    void everyPageFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("theme");
        for (const QSize size : {QSize(960, 600), QSize(1920, 1080)})
            for (const char* language : {"en", "zh"})
                for (const char* theme : {"light", "dark"})
                    QTest::addRow("%dx%d %s %s", size.width(), size.height(), language, theme)
                        << size << QString::fromLatin1(language) << QString::fromLatin1(theme);
    }
    // Reads the pages twice: first with nothing scanned, then after four scans have filled them.
    // The order matters, since the empty states cannot be read once results are in.
    void everyPageFits() {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(QString, theme);
        GuiHarness h("{\"locale\":\"" + language.toStdString() + "\"}", theme);
        // Enough runs that the history list scrolls.
        for (int i = 0; i < 30; ++i) {
            // A new run for each entry gives the list thirty runs instead of one run holding
            // thirty entries. Moving `nowMs` on by 60'000 after each sets them a minute apart.
            HistoryRun run("large", h.history());
            HistoryEntry entry;
            entry.path = "D:\\Films\\holiday-" + std::to_string(i) + ".mkv";
            entry.size = 2'000'000'000;
            entry.method = HistoryMethod::recycleBin;
            run.record(entry);
            h.nowMs += 60'000;
        }
        h.start();
        // Ties the smallest data row to the window's real minimum. If that minimum changes, this
        // fails until the sizes in the data function follow it.
        QCOMPARE(h.home()->minimumSize(), QSize(960, 600));
        // The scale the run is for must reach the window, or it proves nothing
        // of that scale (Wine hands Qt's variables on under other names).
        if (const QByteArray scale = qgetenv("KELVANE_LAYOUT_SCALE"); !scale.isEmpty())
            QCOMPARE(h.home()->devicePixelRatioF(), scale.toDouble());
        h.home()->resize(size);
        // The platform may apply a resize later, so this waits for it; measuring at once could
        // read the old layout.
        QTRY_COMPARE(h.home()->size(), size);
        // A typed root shows the field's clear button.
        h.app().diskMap().fields().set(QStringLiteral("disk.rootField"), QStringLiteral("C:\\Users\\me\\Downloads"));
        QStringList findings;
        // Opens pages 0 to 8 in turn and gives each 30 ms of event loop to lay itself out before
        // measuring. A tenth page would need the bound raised to be covered. `h.page()` is asked
        // for after `select`, so it is the page just opened.
        const auto readAll = [&](const QString& phase) {
            for (int i = 0; i < 9; ++i) {
                h.home()->select(i);
                QTest::qWait(30);
                for (const QString& f : cutParts(h.page())) findings << phase + QStringLiteral(" page %1: ").arg(i) + f;
            }
        };
        readAll(QStringLiteral("before a scan,"));

        TempDir planted;
        planted.writeFile("media/Win11_23H2.iso", 3'000'000);
        // Same size and same fill byte make these two a duplicate pair.
        planted.writeFile("Photos/IMG_0001.jpg", 400'000, 'p');
        planted.writeFile("Backup/IMG_0001.jpg", 400'000, 'p');
        // Enough rows that the lists scroll, and so show their scroll bars.
        for (int i = 0; i < 30; ++i) {
            const std::string name = "IMG_1" + std::to_string(100 + i) + ".jpg";
            // The size 1000 + i keeps each pair a group of its own. The fill letter alone would
            // not: it repeats after 26, so i = 0 and i = 26 both give 'a', but with sizes 1000 and
            // 1026.
            planted.writeFile("Photos/" + name, 1000 + i, char('a' + i % 26));
            planted.writeFile("Backup/" + name, 1000 + i, char('a' + i % 26));
        }
        KelvaneApp& app = h.app();
        QSignalSpy junk(&app.scan(), &ScanProvider::scanFinished);
        app.scan().scanAll();
        // The planted photos are about a kilobyte each, so the minimum is lowered to one byte
        // before the scan for them to count as large files.
        app.largeFiles().setMinBytes(1);
        app.largeFiles().scan(planted.path());
        app.duplicates().setMinBytes(1);
        app.duplicates().scan({planted.path()});
        app.diskMap().scan(QString::fromStdString(planted.path()), 6);
        // This wait comes first because `QSignalSpy::wait` counts only a signal that arrives while
        // it waits. Behind one of the polling waits below, the signal could come and go unseen.
        // The others test a status that stays set, so their order is free.
        QVERIFY(junk.wait(20000));
        QTRY_VERIFY_WITH_TIMEOUT(app.largeFiles().status() == LargeFileStatus::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.duplicates().status() == DuplicateStatus::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.diskMap().status() == DiskTreemapProvider::Status::scanned, 20000);
        readAll(QStringLiteral("with results,"));
        for (const QString& f : findings) qWarning("%s", qPrintable(f));
        QVERIFY2(findings.isEmpty(), "parts cut, outside their parents or under scroll bars (above)");
    }

    // A junk tile's working line, scanning and cleaning a category in the
    // hundreds of thousands, fits the tile at the smallest window.
    void junkTileWorkingLinesFit_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Chinese") << QStringLiteral("zh");
    }
    void junkTileWorkingLinesFit() {
        QFETCH(QString, language);
        GuiHarness h("{\"locale\":\"" + language.toStdString() + "\"}");
        h.start();
        h.home()->resize(960, 600);
        h.home()->select(0);
        // Any one tile will do, and this takes the first found. `cutParts(tile)` then checks the
        // parts inside it.
        auto* tile = h.page()->findChild<JunkCategoryTile*>();
        QVERIFY(tile);
        CategoryState state;
        state.status = CategoryStatus::scanning;
        tile->setState(state, true);
        QStringList findings = cutParts(tile);
        state.status = CategoryStatus::cleaning;
        // Six-digit counts make the progress line about as long as it gets for such a category.
        state.cleanProgress = RemovalProgress{123'456, 234'567, 0, 0};
        tile->setState(state, true);
        QTest::qWait(30);
        findings << cutParts(tile);
        for (const QString& f : findings) qWarning("%s", qPrintable(f));
        QVERIFY2(findings.isEmpty(), "a junk tile's working line cut (above)");
    }

    // A tab's list filled while it was hidden lays its rows out when first
    // opened: as wide as its viewport, beside the scroll bar a long list needs.
    void residueTabsFitWhenFirstOpened() {
        GuiHarness h("{\"locale\":\"en\"}");
        h.start();
        h.home()->resize(960, 600);
        h.home()->select(1);
        QTRY_VERIFY(h.page()->isVisible());
        // The real page's size inside the window is borrowed for the standalone page below, which
        // then has the same room as in the app at its smallest size.
        const QSize room = h.page()->size();
        std::vector<ResidueItem> keys, folders;
        for (int i = 0; i < 30; ++i) {
            keys.push_back(residueItem(ResidueKind::registryKey, "HKCU\\Software\\Gone" + std::to_string(i), 0,
                                       ResidueConfidence::high));
            folders.push_back(residueItem(ResidueKind::fileDir, "C:\\ProgramData\\Gone" + std::to_string(i), 4096,
                                          ResidueConfidence::medium));
        }
        // The scanners return the scripted items, the program index is empty and the cleaning
        // function does nothing, so no real registry or disk is touched. The provider is declared
        // before the page, which holds on to it, and so outlives it.
        ResidueProvider provider(
            {std::make_shared<ScriptedResidueScanner>(ResidueKind::fileDir, folders),
             std::make_shared<ScriptedResidueScanner>(ResidueKind::registryKey, keys)},
            [] { return InstalledProgramIndex({}); },
            [](const std::vector<ResidueItem>&, const RemovalControl&) { return ResidueCleanReport{}; });
        UninstallResidueScreen page(provider);
        page.resize(room);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy finished(&provider, &ResidueProvider::scanFinished);
        // The scan runs with the page already shown, so the list of a tab not open at that moment
        // is filled while hidden.
        provider.scan();
        QVERIFY(finished.wait(5000));
        auto* tabs = page.findChild<QTabBar*>(QStringLiteral("residueTabs"));
        QVERIFY(tabs);
        QStringList findings;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(30);
            for (const QString& f : cutParts(&page)) findings << QStringLiteral("tab %1: ").arg(tab) + f;
            const auto lists = page.findChildren<QAbstractItemView*>(QStringLiteral("residueList"));
            // The tabs' lists share one object name, so visibility picks the open one. Equal
            // widths ask more than `cutParts` does: a row laid out too narrow fails as well as one
            // too wide.
            for (QAbstractItemView* list : lists)
                if (list->isVisible())
                    QCOMPARE(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width());
        }
        for (const QString& f : findings) qWarning("%s", qPrintable(f));
        QVERIFY2(findings.isEmpty(), "a residue tab cut or under its scroll bar (above)");
    }
};

}  // namespace kelvane

// Supplies `main` with a QApplication and runs the private slots. The moc file is included below
// because the `Q_OBJECT` class is defined in this source file.
QTEST_MAIN(kelvane::LayoutTest)
#include "layout_test.moc"
