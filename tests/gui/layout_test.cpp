// Every page at the window's smallest size, in both languages: no label that
// does not wrap shows less than its text, and no part reaches outside the
// part that holds it.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "gui_harness.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "presentation/providers/scan_provider.h"
#include "presentation/widgets/elided_label.h"
#include "support/temp_dir.h"

using kelvane::test::GuiHarness;
using kelvane::test::TempDir;

namespace kelvane {

namespace {

// A label that elides on purpose, or whose text a screen reader reads whole
// elsewhere (its tooltip), is left to its own rules.
bool elidesOnPurpose(const QLabel* label) { return qobject_cast<const ElidedLabel*>(label) != nullptr; }

bool insideScrolledContent(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
}

QString where(const QWidget* widget) {
    QStringList names;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(u'/');
}

QStringList cutParts(QWidget* page) {
    QStringList found;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->isWindow()) continue;
        QWidget* parent = widget->parentWidget();
        if (parent && !insideScrolledContent(widget) && !parent->rect().contains(widget->geometry()))
            found << where(widget) + QStringLiteral(" reaches outside its parent");
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            found << where(button) + QStringLiteral(" squeezes \"%1\" (%2 of %3 px)")
                                         .arg(button->text())
                                         .arg(button->width())
                                         .arg(button->sizeHint().width());
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || elidesOnPurpose(label) || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(label->text()))
            continue;
        if (label->wordWrap()) {
            // A wrapping label is cut when its lines need more height than it has.
            const int lines = label->heightForWidth(label->width());
            if (lines > label->height() + 1)
                found << where(label) + QStringLiteral(" cuts the lines of \"%1\" (%2 of %3 px high)")
                                            .arg(label->text())
                                            .arg(label->height())
                                            .arg(lines);
            continue;
        }
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        const int room = label->contentsRect().width() - label->margin() * 2 - label->indent();
        if (needed > room + 1)
            found << where(label) +
                         QStringLiteral(" cuts \"%1\" (%2 of %3 px)").arg(label->text()).arg(room).arg(needed);
    }
    return found;
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageFitsTheSmallestWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Chinese") << QStringLiteral("zh");
    }
    void everyPageFitsTheSmallestWindow() {
        QFETCH(QString, language);
        GuiHarness h("{\"locale\":\"" + language.toStdString() + "\"}");
        h.start();
        QCOMPARE(h.home()->minimumSize(), QSize(960, 600));
        h.home()->resize(960, 600);
        QStringList findings;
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
        planted.writeFile("Photos/IMG_0001.jpg", 400'000, 'p');
        planted.writeFile("Backup/IMG_0001.jpg", 400'000, 'p');
        KelvaneApp& app = h.app();
        QSignalSpy junk(&app.scan(), &ScanProvider::scanFinished);
        app.scan().scanAll();
        app.largeFiles().setMinBytes(1);
        app.largeFiles().scan(planted.path());
        app.duplicates().setMinBytes(1);
        app.duplicates().scan({planted.path()});
        app.diskMap().scan(QString::fromStdString(planted.path()), 6);
        QVERIFY(junk.wait(20000));
        QTRY_VERIFY_WITH_TIMEOUT(app.largeFiles().status() == LargeFileStatus::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.duplicates().status() == DuplicateStatus::scanned, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.diskMap().status() == DiskTreemapProvider::Status::scanned, 20000);
        readAll(QStringLiteral("with results,"));
        for (const QString& f : findings) qWarning("%s", qPrintable(f));
        QVERIFY2(findings.isEmpty(), "parts cut or outside their parents at 960 x 600 (above)");
    }
};

}  // namespace kelvane

QTEST_MAIN(kelvane::LayoutTest)
#include "layout_test.moc"
