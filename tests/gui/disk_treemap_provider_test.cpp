/*
 * Tests the disk map's state holder without any widgets: a scan goes from scanning to scanned or
 * error, and drilling moves a breadcrumb through the finished tree. Calls that should have no
 * effect are checked by counting `changed` signals, with the spy made or cleared just before them.
 * Real temporary folders, a fake file system and a gated one supply the trees, the last to stop a
 * scan midway.
 */
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "disk_map_test_support.h"
#include "presentation/providers/disk_treemap_provider.h"
#include "presentation/providers/localization_scope.h"
#include "support/fake_file_system.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

using Status = DiskTreemapProvider::Status;

QString qpath(const std::string& path) { return QString::fromStdString(path); }

// Accepts a null parent and a node without children, so lookups can be nested. The result points
// into the parent's own child list and is valid for as long as that tree is held.
const DiskNode* childNamed(const DiskNode* parent, const std::string& name) {
    if (!parent || !parent->children) return nullptr;
    for (const DiskNode& child : *parent->children) {
        if (child.name == name) return &child;
    }
    return nullptr;
}

// Keeps the event loop running, which the scan's signals need, and gives up with false after 20
// seconds. Done means no longer scanning, be it scanned or error, so callers check the status
// next.
bool waitUntilDone(DiskTreemapProvider& provider) {
    return QTest::qWaitFor([&] { return provider.status() != Status::scanning; }, 20000);
}

}  // namespace

class DiskTreemapProviderTest : public QObject {
    Q_OBJECT

private slots:
    void missingRootEndsInTheSharedErrorText() {
        test::TempDir dir;
        DiskTreemapProvider provider;
        provider.scan(qpath(dir.join("not-there")), 6);
        // The state and the path change inside scan() itself. That the folder is missing comes out
        // only later, as the error.
        QCOMPARE(provider.status(), Status::scanning);
        QCOMPARE(provider.currentPath(), qpath(dir.join("not-there")));
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::error);
        QCOMPARE(appText(provider.error().value_or(QString())), QStringLiteral("目录不存在或扫描被取消"));
        QVERIFY(provider.breadcrumb().isEmpty());
        QVERIFY(!provider.root());
        QVERIFY(!provider.current());
    }

    // A root that cannot be listed would measure 0 B: that is an error with
    // its reason, not a map. A folder below it that cannot be listed is
    // counted for the page to say.
    void anUnreadableRootIsAnErrorAndUnreadFoldersAreCounted() {
        test::FakeFileSystem fs;
        fs.addFile(test::nativePath("/r/a.bin"), 10);
        // Failing the listing is enough to make the folder exist for the walk; the count of 1
        // below depends on it.
        fs.failListing(test::nativePath("/r/locked"), "Access is denied");
        DiskTreemapProvider provider(fs);
        provider.scan(qpath(test::nativePath("/r")), 6);
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::scanned);
        QCOMPARE(provider.gaps().unreadableFolders, 1);

        // The same provider scans again, so the error must also replace the tree that the first
        // scan left.
        fs.failListing(test::nativePath("/r"), "Access is denied");
        provider.scan(qpath(test::nativePath("/r")), 6);
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::error);
        // Compared as the bare key, without appText, so the check does not depend on a language.
        QCOMPARE(provider.error().value_or(QString()), QStringLiteral("scanGaps.unreadableRoot"));
        QVERIFY(!provider.root());
    }

    void progressArrivesEvery500EntriesThenTheTotals() {
        test::TempDir dir;
        // 2 folders + 2 x 616 files = 1234 entries.
        for (int folder = 0; folder < 2; ++folder) {
            for (int i = 0; i < 616; ++i) {
                dir.writeFile("d" + std::to_string(folder) + "/f" + std::to_string(i), 1);
            }
        }
        DiskTreemapProvider provider;
        QList<qint64> seen;
        // Records the count as it stands at each signal. With 1234 entries the steps of 500 are
        // 500 and 1000; other values may lie between, so only their presence and order are
        // checked.
        connect(&provider, &DiskTreemapProvider::changed, this, [&] { seen << provider.entries(); });
        provider.scan(qpath(dir.path()), 6);
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::scanned);
        QVERIFY2(seen.contains(500) && seen.contains(1000), qPrintable(QString::number(seen.size())));
        QVERIFY(seen.indexOf(500) < seen.indexOf(1000));
        QCOMPARE(provider.entries(), 1234);
        // Folders add entries but no bytes: 1234 entries, of which 1232 are files of one byte.
        QCOMPARE(provider.bytes(), 1232);
        QCOMPARE(provider.root()->size, 1232);
        QCOMPARE(provider.breadcrumb().size(), 1);
        // A short scan may well measure 0, so nothing stricter can be asked.
        QVERIFY(provider.elapsed().count() >= 0);
    }

    // The root holds 202 entries: folder a with 10000 bytes and files f1 to f201 of 1 to 201
    // bytes. The 199 largest are a and f201 down to f4, which leaves f1, f2 and f3 for the summary
    // node, hence its count of 3.
    void navigationEntersOnlyFoldersWithChildren() {
        test::TempDir dir;
        dir.writeFile("a/b/c/deep.bin", 10000);
        // 201 more files: the root keeps 199 children and one summary node.
        for (int i = 1; i <= 201; ++i) dir.writeFile("f" + std::to_string(i), i);
        DiskTreemapProvider provider;
        QSignalSpy notified(&provider, &DiskTreemapProvider::changed);

        // Before the first scan there is no tree to move in, so both calls must pass without a
        // signal.
        provider.reset();
        provider.drillUp();
        QCOMPARE(notified.count(), 0);

        provider.scan(qpath(dir.path()), 6);
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::scanned);
        const DiskNode* root = provider.root().get();
        QVERIFY(root->children && root->children->size() == 200);
        const DiskNode& summary = root->children->back();
        QCOMPARE(summary.summarized, 3);

        // Three moves that lead nowhere: into the summary node, into a file, and up from the root.
        notified.clear();
        provider.drillInto(summary);
        provider.drillInto(*childNamed(root, "f201"));
        provider.drillUp();
        QCOMPARE(notified.count(), 0);
        QCOMPARE(provider.current().get(), root);

        const DiskNode* a = childNamed(root, "a");
        const DiskNode* c = childNamed(childNamed(a, "b"), "c");
        provider.drillInto(*c);  // not a child of the folder shown
        QCOMPARE(notified.count(), 0);
        // One level at a time, because a node is accepted only as a child of the folder shown. The
        // same c that was refused above is accepted once b is current.
        provider.drillInto(*a);
        provider.drillInto(*childNamed(a, "b"));
        provider.drillInto(*c);
        QCOMPARE(provider.breadcrumb(), (QStringList{QString::fromStdString(root->name), "a", "b", "c"}));
        QCOMPARE(provider.current().get(), c);
        QCOMPARE(notified.count(), 3);
        // deep.bin is a file: the path stays where it is.
        provider.drillInto(c->children->front());
        QCOMPARE(notified.count(), 3);

        provider.drillUp();
        QCOMPARE(provider.breadcrumb().size(), 3);
        provider.reset();
        QCOMPARE(provider.breadcrumb().size(), 1);
        QCOMPARE(provider.current().get(), root);
        // The three steps down, then one drillUp and one reset. The refused moves added nothing.
        QCOMPARE(notified.count(), 5);
    }

    void aRescanLeavesTheOldTreeToWhoeverStillHoldsIt() {
        test::TempDir dir;
        dir.writeFile("a/b/old.bin", 10);
        test::GatedFileSystem gated;
        gated.open();
        DiskTreemapProvider provider(gated);
        provider.scan(qpath(dir.path()), 6);
        QVERIFY(waitUntilDone(provider));
        provider.drillInto(*childNamed(provider.root().get(), "a"));
        // Shared ownership of folder a, as a view might have. `oldB` is a bare pointer into the
        // same tree and relies on `held` to stay valid.
        const std::shared_ptr<const DiskNode> held = provider.current();
        const DiskNode* oldB = childNamed(held.get(), "b");

        gated.close();
        // Declared after the provider, so that a check failing early opens the gate before the
        // provider is destroyed.
        auto reopen = qScopeGuard([&] { gated.open(); });
        provider.scan(qpath(dir.path()), 6);
        // The old tree goes when the rescan starts, not when its result arrives. The shut gate
        // makes that moment observable.
        QVERIFY(!provider.root() && !provider.current());
        QVERIFY(provider.breadcrumb().isEmpty());
        QCOMPARE(held->name, std::string("a"));
        QCOMPARE(oldB->children->front().name, std::string("old.bin"));

        gated.open();
        QVERIFY(waitUntilDone(provider));
        // Made after the rescan has ended, so its signals are not counted with those of the two
        // refused moves.
        QSignalSpy notified(&provider, &DiskTreemapProvider::changed);
        // Nodes of the old tree are none of the new one, however alike.
        provider.drillInto(*oldB);
        // The new root also has a child named a. Matching by name would enter it; the node itself
        // has to be one of the new children.
        provider.drillInto(*held);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(provider.breadcrumb().size(), 1);
        QVERIFY(provider.root().get() != held.get());
    }

    void aRunningScanIgnoresAnotherAndCancelsIntoTheSharedError() {
        test::TempDir dir;
        dir.writeFile("x/y.bin", 10);
        test::GatedFileSystem gated;
        DiskTreemapProvider provider(gated);
        provider.scan(qpath(dir.path()), 6);
        // Made after the first scan() has sent its signal, so the count is that of the second call
        // alone.
        QSignalSpy notified(&provider, &DiskTreemapProvider::changed);
        provider.scan(qpath(dir.join("x")), 3);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(provider.currentPath(), qpath(dir.path()));
        QCOMPARE(provider.status(), Status::scanning);

        // Cancelled while the gate is still shut: opened first, the small walk could finish as
        // scanned before the cancel reached it.
        provider.cancelScan();
        gated.open();
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::error);
        QCOMPARE(appText(provider.error().value_or(QString())), QStringLiteral("目录不存在或扫描被取消"));

        // A new scan is allowed after the error and starts from nothing.
        provider.scan(qpath(dir.path()), 6);
        // scan() clears the old error at once. The gate is still open, so this scan runs through
        // to the 10 bytes of y.bin.
        QVERIFY(!provider.error());
        QVERIFY(waitUntilDone(provider));
        QCOMPARE(provider.status(), Status::scanned);
        QCOMPARE(provider.root()->size, 10);
    }

    void destroyingTheHolderMidScanIsSafe() {
        test::TempDir dir;
        dir.writeFile("x/y.bin", 10);
        test::GatedFileSystem gated;
        auto provider = std::make_unique<DiskTreemapProvider>(gated);
        provider->scan(qpath(dir.path()), 6);
        // The gate opens only after destruction has begun; the walk must see
        // the cancel and end, and no result may reach the destroyed holder.
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gated.open();
        });
        // This is unique_ptr's reset, which destroys the holder, not the provider's own reset() to
        // the root.
        provider.reset();
        // The thread uses `gated` by reference and must end before that goes out of scope.
        opener.join();
        // Runs the event loop a little longer, so that a result still queued for the destroyed
        // holder would be delivered here and not go unnoticed.
        QTest::qWait(20);
    }
};

}  // namespace kelvane

#include "disk_treemap_provider_test.moc"

// Runs under the application object of the calling main and returns the number of failed tests for
// its sum.
int runDiskTreemapProviderTest(int argc, char** argv) {
    kelvane::DiskTreemapProviderTest test;
    return QTest::qExec(&test, argc, argv);
}
