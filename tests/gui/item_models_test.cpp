#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <thread>

#include "platform/hashing/file_hasher.h"
#include "presentation/models/duplicate_group_model.h"
#include "presentation/models/large_file_list_model.h"
#include "presentation/models/residue_list_model.h"
#include "holder_fakes.h"
#include "support/fake_file_system.h"
#include "support/native_path.h"
#include "support/forwarding_file_system.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Lists slowly, so a search's files reach the UI thread in many batches.
class SlowFileSystem final : public ForwardingFileSystem {
public:
    explicit SlowFileSystem(platform::FileSystem& inner) : ForwardingFileSystem(inner) {}
    using ForwardingFileSystem::list;
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return ForwardingFileSystem::list(dir, expected);
    }
};

}  // namespace

class ItemModelsTest : public QObject {
    Q_OBJECT

private slots:
    // Arrivals are merged into the displayed order batch by batch; the rows
    // must always equal a full sort, and a row the view holds must follow
    // its file.
    void largeFileRowsFollowTheOrderAsFilesArrive() {
        FakeFileSystem tree;
        const std::string root = nativePath("/big");
        tree.addDir(root);
        for (int d = 0; d < 60; ++d) {
            const std::string dir = root + nativePath("/d") + std::to_string(d);
            tree.addDir(dir);
            for (int f = 0; f < 50; ++f) {
                const int i = d * 50 + f;
                tree.addFile(dir + nativePath("/f") + std::to_string(i), 1 + (i * 7919) % 5003, 1000LL * (i % 97));
            }
        }
        SlowFileSystem fs(tree);
        LargeFileProvider provider(fs, [](const std::string&) { return true; });
        provider.setMinBytes(1);
        LargeFileListModel model(provider);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy appended(&provider, &LargeFileProvider::itemsAppended);
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        QPersistentModelIndex watched;
        std::string watchedPath;
        connect(&provider, &LargeFileProvider::itemsAppended, this, [&] {
            if (!watched.isValid() && model.rowCount() > 10) {
                watched = model.index(5);
                watchedPath = model.item(5).path;
            }
        });
        provider.scan(root);
        QVERIFY(finished.wait(10000));
        QCOMPARE(model.rowCount(), 3000);
        QVERIFY(appended.count() > 2);
        auto expectOrder = [&] {
            const std::vector<LargeFileItem> sorted = provider.items();
            for (int r = 0; r < model.rowCount(); ++r) QCOMPARE(model.item(r).size, sorted[r].size);
        };
        expectOrder();
        QVERIFY(watched.isValid());
        QCOMPARE(model.item(watched.row()).path, watchedPath);

        provider.setSort(LargeFileSort::mtimeAsc);
        for (int r = 1; r < model.rowCount(); ++r) QVERIFY(model.item(r - 1).modified <= model.item(r).modified);
        QCOMPARE(model.item(watched.row()).path, watchedPath);

        const std::string removed = model.item(0).path;
        provider.removeItem(removed);
        QCOMPARE(model.rowCount(), 2999);
        QVERIFY(model.item(0).path != removed);
    }

    void residueRowsFollowSortAndKeepUnfoldedTiles() {
        auto files = std::make_shared<ScriptedResidueScanner>(
            ResidueKind::fileDir,
            std::vector<ResidueItem>{residueItem(ResidueKind::fileDir, "C:\\A", 1, ResidueConfidence::low),
                                     residueItem(ResidueKind::fileDir, "C:\\B", 9, ResidueConfidence::high)});
        ResidueProvider provider(
            {files}, [] { return InstalledProgramIndex({}); },
            [](const std::vector<ResidueItem>&, const RemovalControl&) { return ResidueCleanReport{}; });
        ResidueListModel model(provider, ResidueKind::fileDir);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(&provider, &ResidueProvider::scanFinished);
        provider.scan();
        QVERIFY(finished.wait(5000));
        QCOMPARE(model.item(0).path, std::string("C:\\B"));
        model.setData(model.index(1), true, ResidueListModel::ExpandedRole);
        provider.setSort(ResidueSort::defaultOrder);
        QCOMPARE(model.item(0).path, std::string("C:\\A"));
        QVERIFY(model.index(0).data(ResidueListModel::ExpandedRole).toBool());
        QVERIFY(model.index(1).data(ResidueListModel::SelectedRole).toBool());
    }

    void duplicateGroupsAreInsertedAndResetAfterAClean() {
        TempDir dir;
        for (const char* name : {"a.bin", "b.bin", "c/d.bin"}) dir.writeFile(name, 3000, 'z');
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(),
                                   [](const std::string&) { return true; });
        provider.setMinBytes(1);
        DuplicateGroupModel model(provider);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
        provider.scan({dir.path()});
        QVERIFY(finished.wait(10000));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(inserted.count(), 1);
        QVERIFY(model.index(0).data(DuplicateGroupModel::ExpandedRole).toBool());
        QSignalSpy cleaned(&provider, &DuplicateProvider::cleanFinished);
        provider.cleanSelected();  // the fake bin "moves" both ticked copies
        QVERIFY(cleaned.wait(5000));
        QCOMPARE(model.rowCount(), 0);
    }
};

// Models and providers need an event loop but no widgets, so a core application is enough and no
// display is required.
QTEST_GUILESS_MAIN(ItemModelsTest)
#include "item_models_test.moc"
