/*
 * Drives a real disk map page with simulated keys and mouse events, then compares the widgets with
 * the provider behind them. Each test builds a provider first and a Page on top of it, so the page
 * goes away before the provider it refers to. Scans run while the event loop spins, so results are
 * waited for before the map is read. Two tests put a gated file system under the provider to hold
 * a scan in progress while the page is inspected.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "core/i18n/app_localizations.h"
#include "core/utils/file_size_formatter.h"
#include "disk_map_test_support.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/screens/disk_analysis_screen.h"
#include "presentation/widgets/disk_breadcrumb.h"
#include "presentation/widgets/elided_label.h"
#include "presentation/widgets/treemap_view.h"

namespace kelvane {
namespace {

using Status = DiskTreemapProvider::Status;

// Looks the text up in a Chinese table of its own, so the expected value does not depend on the
// language scope the page reads from.
QString zh(const char* key) { return QString::fromStdString(AppLocalizations("zh").t(key)); }

// Finds a descendant by object name and type. A wrong name or type gives null, and the warning
// puts the name in the test log.
template <typename T>
T* child(QWidget* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no widget %s", name);
    return found;
}

// Delivers the event synchronously, so its effects can be checked on the next line. `button` is
// the one that changed and `buttons` those still held afterwards: a right press passes RightButton
// twice, its release RightButton and then NoButton.
void sendMouse(QWidget* target, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void hover(QWidget* target, QPointF pos) { sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }

// Takes the position from the tiles as laid out now, so it has to be asked again after drilling or
// a rescan. An unknown name gives the point (0, 0) and a warning.
QPointF centreOf(const TreemapView& view, const std::string& name) {
    for (const auto& [node, rect] : view.tiles()) {
        if (node->name == name) return rect.center();
    }
    qWarning("no tile %s", name.c_str());
    return {};
}

// `env` is declared before `screen` because the screen is built on its theme and needs the texts
// in effect; destruction runs the other way, so the screen goes first.
struct Page {
    explicit Page(DiskTreemapProvider& provider) : screen(provider, env.theme) {
        screen.resize(900, 600);
        screen.show();
    }
    test::PageEnvironment env;
    DiskAnalysisScreen screen;

    QLineEdit* root() { return child<QLineEdit>(&screen, "disk.rootField"); }
    QPushButton* action() { return child<QPushButton>(&screen, "disk.action"); }
    TreemapView* map() { return child<TreemapView>(&screen, "treemapView"); }
    QString status() { return child<ElidedLabel>(&screen, "disk.statusLine")->fullText(); }
};

}  // namespace

class DiskAnalysisScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Two ways to start, two hints: the click with an empty field and Return with three spaces.
    // Spaces count as blank, and neither attempt moves the provider out of idle.
    void startWithABlankRootOnlyShowsTheHint() {
        DiskTreemapProvider provider;
        Page page(provider);
        QSignalSpy snack(&page.screen, &DiskAnalysisScreen::snackBarRequested);
        QTest::mouseClick(page.action(), Qt::LeftButton);
        page.root()->setText(QStringLiteral("   "));
        QTest::keyClick(page.root(), Qt::Key_Return);
        QCOMPARE(snack.count(), 2);
        QCOMPARE(snack.at(1).at(0).toString(), zh("disk.rootHint"));
        QCOMPARE(provider.status(), Status::idle);
        QCOMPARE(page.status(), zh("disk.help"));
        // Once: the empty map's page says only what to pick.
        int helps = 0;
        // isVisible() is false for a label whose parent page is hidden, so this counts what the
        // user would see rather than what exists.
        for (QLabel* label : page.screen.findChildren<QLabel*>())
            if (label->isVisible() && label->text() == zh("disk.help")) ++helps;
        QCOMPARE(helps, 1);
    }

    // The files add up to 50000 + 30000 + 10000 + 20000 = 110000 bytes, or 107.42 KB. The 7
    // entries are four files and the folders big, inner and small; the root itself is not counted.
    void scanShowsTheMapToDrillHoverAndGoUp() {
        test::TempDir dir;
        dir.writeFile("big/inner/data.bin", 50000);
        dir.writeFile("big/side.bin", 30000);
        dir.writeFile("small/s.bin", 10000);
        dir.writeFile("top.bin", 20000);
        DiskTreemapProvider provider;
        Page page(provider);
        QTest::keyClicks(page.root(), QString::fromStdString(dir.path()));
        QTest::keyClick(page.root(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(provider.status(), Status::scanned, 20000);

        TreemapView* map = page.map();
        QVERIFY(map->isVisible());
        // The map shows the provider's own node, not a copy, so the pointers must be equal.
        QCOMPARE(map->node(), provider.root().get());
        // One tile per direct child of the root: big, small and top.bin. What lies deeper gets no
        // tile until its folder is entered.
        QCOMPARE(map->tiles().size(), std::size_t{3});
        auto* up = child<QToolButton>(&page.screen, "disk.zoomOut");
        auto* reset = child<QToolButton>(&page.screen, "disk.zoomReset");
        QVERIFY(!up->isEnabled() && !reset->isEnabled());
        // Kept whole, because the elapsed time in it differs from run to run and the line must
        // come back unchanged after the hover.
        const QString totals = page.status();
        QVERIFY2(totals.startsWith(zh("disk.totalSize") + " 107.42 KB  ·  7 " + zh("disk.entries")),
                 qPrintable(totals));
        QVERIFY(totals.endsWith(" ms  ·  " + zh("engine.walk")));

        // Hovering names the tile; leaving the map brings the totals back.
        hover(map, centreOf(*map, "top.bin"));
        QCOMPARE(page.status(), QString::fromStdString(dir.join("top.bin")) + "  ·  19.53 KB");
        QCOMPARE(map->cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(map, &leave);
        QCOMPARE(page.status(), totals);

        // A file tile asks to be entered and nothing happens.
        QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(*map, "top.bin").toPoint());
        // A length of 1 is the root alone.
        QCOMPARE(provider.breadcrumb().size(), 1);

        QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(*map, "big").toPoint());
        QCOMPARE(provider.breadcrumb().size(), 2);
        QCOMPARE(map->node()->name, std::string("big"));
        QVERIFY(up->isEnabled() && reset->isEnabled());
        QCOMPARE(child<DiskBreadcrumb>(&page.screen, "diskBreadcrumb")->names().last(), QStringLiteral("big"));

        // The right button goes up, wherever it is pressed, and enters nothing.
        const QPointF onInner = centreOf(*map, "inner");
        // The press lands on a folder tile on purpose: if the right button entered folders, the
        // breadcrumb would grow to 3 instead of shrinking to 1.
        sendMouse(map, QEvent::MouseButtonPress, onInner, Qt::RightButton, Qt::RightButton);
        sendMouse(map, QEvent::MouseButtonRelease, onInner, Qt::RightButton, Qt::NoButton);
        QCOMPARE(provider.breadcrumb().size(), 1);
        QVERIFY(!up->isEnabled());

        // The depth chosen now is for the next scan only.
        child<QComboBox>(&page.screen, "disk.depth")->setCurrentIndex(0);
        QCOMPARE(map->tiles().size(), std::size_t{3});
    }

    // The first scan is left drilled into big with inner hovered, so the breadcrumb, the map and
    // the status line all refer to nodes that the rescan drops.
    void aRescanLeavesNothingOfTheOldTreeToRedraw() {
        test::TempDir dir;
        dir.writeFile("big/inner/data.bin", 50000);
        dir.writeFile("big/side.bin", 30000);
        dir.writeFile("top.bin", 20000);
        test::GatedFileSystem gated;
        // The gate starts shut; the first scan has to run through.
        gated.open();
        DiskTreemapProvider provider(gated);
        Page page(provider);
        ThemeProvider& theme = page.env.theme;
        QSignalSpy colours(&theme, &ThemeProvider::colorsChanged);
        auto* breadcrumb = child<DiskBreadcrumb>(&page.screen, "diskBreadcrumb");
        page.root()->setText(QString::fromStdString(dir.path()));
        QTest::mouseClick(page.action(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(provider.status(), Status::scanned, 20000);
        TreemapView* map = page.map();
        QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(*map, "big").toPoint());
        hover(map, centreOf(*map, "inner"));
        QCOMPARE(page.status(), QString::fromStdString(dir.join("big/inner")) + "  ·  48.83 KB");

        // The rescan drops the old tree at once; the theme changing while it
        // runs (and after) redraws the breadcrumb and the map.
        gated.close();
        // A failed check returns from the test early. Declared after the provider, this guard runs
        // before the provider is destroyed, so the walk is not left waiting at a shut gate.
        auto reopen = qScopeGuard([&] { gated.open(); });
        // The disk changes before the rescan starts, so the new tree must differ from the old: big
        // is gone and fresh is there.
        std::filesystem::remove_all(dir.join("big"));
        dir.writeFile("fresh/new.bin", 40000);
        QTest::mouseClick(page.action(), Qt::LeftButton);
        // The click itself sets the state, with no wait; the shut gate then keeps it there for the
        // checks that follow.
        QCOMPARE(provider.status(), Status::scanning);
        theme.setMode(QStringLiteral("dark"));
        QTRY_VERIFY(colours.count() > 0);
        // Renders the page at once. Painting from a node of the dropped tree would show up here.
        page.screen.grab();
        // The hovered tile went with its tree.
        QCOMPARE(page.status(), zh("disk.help"));

        gated.open();
        QTRY_COMPARE_WITH_TIMEOUT(provider.status(), Status::scanned, 20000);
        // Forgets the first theme change, so that the wait below is for the second one.
        colours.clear();
        theme.setMode(QStringLiteral("light"));
        QTRY_VERIFY(colours.count() > 0);
        page.screen.grab();
        QCOMPARE(breadcrumb->names(), QStringList{QString::fromStdString(provider.root()->name)});
        QCOMPARE(map->node(), provider.root().get());
        QStringList tiles;
        for (const auto& [node, rect] : map->tiles()) tiles << QString::fromStdString(node->name);
        // The larger comes first: fresh with 40000 bytes, then top.bin with 20000. Together they
        // are 60000 bytes, the 58.59 KB of the status line.
        QCOMPARE(tiles, (QStringList{"fresh", "top.bin"}));
        QVERIFY2(page.status().startsWith(zh("disk.totalSize") + " 58.59 KB"), qPrintable(page.status()));
    }

    // The gate is never opened before the cancel, so the scan cannot finish while the locked
    // inputs are being checked.
    void aRunningScanLocksTheInputsAndCanBeCancelled() {
        test::TempDir dir;
        dir.writeFile("x/y.bin", 10);
        test::GatedFileSystem gated;
        DiskTreemapProvider provider(gated);
        Page page(provider);
        page.root()->setText(QString::fromStdString(dir.path()));
        QTest::mouseClick(page.action(), Qt::LeftButton);
        QCOMPARE(provider.status(), Status::scanning);
        QVERIFY(!page.root()->isEnabled());
        QVERIFY(!child<QComboBox>(&page.screen, "disk.depth")->isEnabled());
        QCOMPARE(page.action()->text(), zh("common.cancel"));

        // The same button that started the scan now cancels it. The walk may be waiting at the
        // gate, which does not watch for a cancel, so the gate must open before the scan can end.
        QTest::mouseClick(page.action(), Qt::LeftButton);
        gated.open();
        QTRY_COMPARE_WITH_TIMEOUT(provider.status(), Status::error, 20000);
        QCOMPARE(child<QLabel>(&page.screen, "disk.errorText")->text(), QStringLiteral("目录不存在或扫描被取消"));
        QVERIFY(page.root()->isEnabled());
        QCOMPARE(page.action()->text(), zh("disk.start"));
    }
};

}  // namespace kelvane

#include "disk_analysis_screen_test.moc"

// Uses the QApplication that the calling main has already made. The result is the number of failed
// tests, which main adds up.
int runDiskAnalysisScreenTest(int argc, char** argv) {
    kelvane::DiskAnalysisScreenTest test;
    return QTest::qExec(&test, argc, argv);
}
