#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>

#include "core/utils/file_size_formatter.h"
#include "platform/hashing/file_hasher.h"
#include "platform/files/file_system.h"
#include "data/services/cleaner_service.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "support/fake_file_system.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

// Stands in for the Recycle Bin: deletes for real, except the paths that are "locked".
struct FakeRecycleBin {
    std::set<std::string> locked;
    // The callback may be called away from the test's thread. A mutex also makes the struct
    // impossible to copy, so the address that move() captures stays the right one.
    std::mutex mutex;
    // Paths that got past the lock check, in order. An empty list shows that no removal was even
    // tried.
    std::vector<std::string> moved;

    // The callback refers back to this object, so the bin must outlive the provider that holds it;
    // the tests declare it first.
    RecycleMove move() {
        return [this](const std::string& path) {
            std::lock_guard lock(mutex);
            if (locked.contains(path)) return false;
            moved.push_back(path);
            // With an error code, remove() reports failure as false instead of throwing into the
            // provider. It is also false for a path that no longer exists.
            std::error_code ignored;
            return fs::remove(fs::u8path(path), ignored);
        };
    }
};

// A second name for `target` (a symbolic link; a junction where Wine makes
// one), or false where none can be made.
bool makeDirLink(const std::string& target, const std::string& link) {
    // Creating links may need rights the test run lacks. The error code turns that into false, and
    // the caller carries on without the link.
    std::error_code error;
    fs::create_directory_symlink(fs::u8path(target), fs::u8path(link), error);
    return !error;
}

}  // namespace

class FileHoldersTest : public QObject {
    Q_OBJECT

private slots:
    void largeFileDefaults() {
        LargeFileProvider provider;
        QCOMPARE(int(provider.status()), int(LargeFileStatus::idle));
        // 100 MiB: 100 x 1024 x 1024.
        QCOMPARE(provider.minBytes(), 104'857'600);
        QVERIFY(provider.extensions().empty());
        QCOMPARE(int(provider.sort()), int(LargeFileSort::sizeDesc));
    }

    // Each row sets two texts one after the other. `notifications` is 1 when the second means the
    // same set as the first, 2 when it changes the filter; `filter` is what stands at the end.
    void extensionText_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("notifications");
        QTest::newRow("separators") << "ISO, mp4;zip  .7z"
                                    << ".7z zip\tMp4,,iso"
                                    << ".iso .mp4 .zip .7z" << 1;
        QTest::newRow("same set, other order and case") << "iso mp4"
                                                        << ".MP4,ISO"
                                                        << ".iso .mp4" << 1;
        QTest::newRow("a subset is a change") << "iso mp4"
                                              << "iso"
                                              << ".iso" << 2;
        QTest::newRow("repeats count once") << "iso iso"
                                            << "ISO"
                                            << ".iso" << 1;
        QTest::newRow("blank clears") << "iso"
                                      << " ;, "
                                      << "" << 2;
    }
    // The extensions are joined in stored order. A second text with the same set leaves the first
    // one's order: "iso mp4" followed by ".MP4,ISO" stays ".iso .mp4".
    void extensionText() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, filter);
        QFETCH(int, notifications);
        LargeFileProvider provider;
        QSignalSpy changed(&provider, &LargeFileProvider::changed);
        provider.setExtensionsFromText(first.toStdString());
        provider.setExtensionsFromText(second.toStdString());
        QCOMPARE(changed.count(), notifications);
        QStringList extensions;
        for (const std::string& extension : provider.extensions()) extensions << QString::fromStdString(extension);
        QCOMPARE(extensions.join(u' '), filter);
    }

    // With 25 files ten are ticked, f16 to f25; with 4 files, all of them.
    void selectTopN_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("selected");
        QTest::newRow("fewer than ten") << 4 << 4;
        QTest::newRow("more than ten") << 25 << 10;
    }
    void selectTopN() {
        QFETCH(int, files);
        QFETCH(int, selected);
        TempDir dir;
        // The size grows with the number, from 101 bytes for f1, so the last file is the largest
        // and f1 the smallest.
        for (int i = 1; i <= files; ++i) dir.writeFile("f" + std::to_string(i) + ".bin", 100 + i);
        FakeRecycleBin bin;
        LargeFileProvider provider(platform::realFileSystem(), bin.move());
        // The default minimum would leave these small files out of the search.
        provider.setMinBytes(1);
        scanLarge(provider, dir.path());
        QCOMPARE(int(provider.storedItems().size()), files);
        provider.toggle(dir.join("f1.bin"), true);  // the smallest: outside the top ten of 25
        QSignalSpy changed(&provider, &LargeFileProvider::changed);
        provider.selectTopN();
        // One signal for the whole selection, not one per tick.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(provider.selectedCount()), selected);
        QVERIFY(provider.isSelected(dir.join("f" + std::to_string(files) + ".bin")));
        // The tick set by hand on f1 is replaced, not added to: among 25 files it is lost, among 4
        // it stays because f1 is in the top ten anyway.
        QCOMPARE(provider.isSelected(dir.join("f1.bin")), files <= 10);
        provider.setSort(LargeFileSort::sizeAsc);  // the ticks stay as they are
        QCOMPARE(int(provider.selectedCount()), selected);
        // items() follows the sort order, so the smallest file now comes first.
        QCOMPARE(provider.items().front().path, dir.join("f1.bin"));
        provider.toggleAll(false);
        QCOMPARE(provider.selectedCount(), 0);
    }

    // Of the three ticked files a and c go, which frees 300 + 100 = 400 bytes. The locked b stays
    // with the unticked keep, 200 + 50 = 250 bytes.
    void largeFileCleanWithOneLockedFile() {
        TempDir dir;
        const std::string a = dir.writeFile("a.iso", 300), b = dir.writeFile("b.iso", 200),
                          c = dir.writeFile("c.iso", 100), keep = dir.writeFile("keep.iso", 50);
        FakeRecycleBin bin;
        bin.locked = {b};
        LargeFileProvider provider(platform::realFileSystem(), bin.move());
        provider.setMinBytes(1);
        scanLarge(provider, dir.path());
        provider.toggleAll(true);
        provider.toggle(keep, false);
        QSignalSpy finished(&provider, &LargeFileProvider::cleanFinished);
        provider.cleanSelected();
        // cleanSelected() returns while the work is still running; the report can be read once
        // cleanFinished has arrived.
        QCOMPARE(int(provider.status()), int(LargeFileStatus::cleaning));
        QVERIFY(finished.wait(5000));
        QCOMPARE(int(provider.status()), int(LargeFileStatus::reported));
        const CleanReport& report = *provider.report();
        QCOMPARE(report.itemsDeleted, 2);
        QCOMPARE(report.bytesFreed, 400);
        QCOMPARE(report.failures.size(), std::size_t(1));
        QCOMPARE(report.failures[0].path, b);
        QCOMPARE(report.failures[0].outcome, RemovalOutcome::couldNotRecycle);
        QCOMPARE(provider.storedItems().size(), std::size_t(2));
        // A file that could not be moved keeps its tick, so a second attempt needs no new
        // selection.
        QVERIFY(provider.isSelected(b));
        QCOMPARE(provider.selectedCount(), 1);
        QVERIFY(fs::exists(fs::u8path(keep)));
        QVERIFY(!fs::exists(fs::u8path(a)));
        QCOMPARE(provider.totalBytes(), 250);
    }

    // A file swapped for another after the search is reported and survives;
    // the rest of the selection still goes.
    void filesReplacedSinceTheSearchAreNotMoved() {
        // Writes a new file of 7 bytes and renames it over the old one. The path stays the same
        // but leads to a different file; both exist until the rename, so they cannot be the same
        // file on disk.
        auto replace = [](TempDir& dir, const std::string& path) {
            const std::string fresh = dir.writeFile("fresh.tmp", 7, 'n');
            fs::rename(fs::u8path(fresh), fs::u8path(path));
        };
        {
            TempDir dir;
            const std::string a = dir.writeFile("a.iso", 300), b = dir.writeFile("b.iso", 200);
            FakeRecycleBin bin;
            LargeFileProvider provider(platform::realFileSystem(), bin.move());
            provider.setMinBytes(1);
            scanLarge(provider, dir.path());
            provider.toggleAll(true);
            replace(dir, b);
            QSignalSpy finished(&provider, &LargeFileProvider::cleanFinished);
            provider.cleanSelected();
            QVERIFY(finished.wait(5000));
            const CleanReport& report = *provider.report();
            QCOMPARE(report.itemsDeleted, 1);
            QCOMPARE(report.failures.size(), std::size_t(1));
            QCOMPARE(report.failures[0].path, b);
            QCOMPARE(report.failures[0].outcome, RemovalOutcome::replaced);
            QVERIFY(!fs::exists(fs::u8path(a)));
            // Seven bytes means that the newcomer is still there, not merely that some file bears
            // the name.
            QCOMPARE(fs::file_size(fs::u8path(b)), std::uintmax_t(7));
        }
        {
            DupFixture f;
            f.scan({f.dir.path()});
            QCOMPARE(f.provider.groups().size(), std::size_t(1));
            // A copy, because cleaning rewrites the provider's groups while the checks below still
            // need the original paths and identities.
            const DuplicateGroup group = f.provider.groups()[0];
            QCOMPARE(group.identities.size(), group.paths.size());
            // paths[1] is one of the two ticked by default; paths[0] is the copy kept. So one
            // ticked file is refused as replaced, and paths[2] still goes.
            replace(f.dir, group.paths[1]);
            QSignalSpy finished(&f.provider, &DuplicateProvider::cleanFinished);
            f.provider.cleanSelected();
            QVERIFY(finished.wait(5000));
            QCOMPARE(f.provider.report()->itemsDeleted, 1);
            QCOMPARE(f.provider.report()->failures.size(), std::size_t(1));
            QCOMPARE(f.provider.report()->failures[0].outcome, RemovalOutcome::replaced);
            QCOMPARE(fs::file_size(fs::u8path(group.paths[1])), std::uintmax_t(7));
            QVERIFY(!fs::exists(fs::u8path(group.paths[2])));
            // The group left behind still pairs each path with its identity.
            QCOMPARE(f.provider.groups().size(), std::size_t(1));
            // Two paths are left, which still make a group. Had the identities not been shortened
            // along with the paths, the entry of paths[2] would remain.
            QCOMPARE(f.provider.groups()[0].paths, (std::vector<std::string>{group.paths[0], group.paths[1]}));
            QCOMPARE(f.provider.groups()[0].identities,
                     (std::vector<FileIdentity>{group.identities[0], group.identities[1]}));
        }
    }

    // Calls the removal function directly, without a provider or a search. The path is turned down
    // before the mover is asked, so the file need not exist.
    void protectedPathIsNeverMoved() {
        FakeRecycleBin bin;
        const CleanReport report =
            recycleLargeFiles({{"C:\\Windows\\System32\\big.dll", 5, {}}}, platform::realFileSystem(), bin.move());
        QCOMPARE(report.failures.size(), std::size_t(1));
        QCOMPARE(report.failures[0].outcome, RemovalOutcome::protectedPath);
        QVERIFY(bin.moved.empty());
    }

    // cancelScan() is tried before any search and after a finished one; neither may send a signal.
    // An empty folder is a successful search, scanned with no items, not an error.
    void cancelOnlyActsDuringASearchAndEmptySearchEndsScanned() {
        TempDir dir;
        LargeFileProvider provider;
        QSignalSpy changed(&provider, &LargeFileProvider::changed);
        provider.cancelScan();
        QCOMPARE(changed.count(), 0);
        scanLarge(provider, dir.path());
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanned));
        QVERIFY(provider.storedItems().empty());
        changed.clear();
        provider.cancelScan();
        QCOMPARE(changed.count(), 0);
        QSignalSpy ignored(&provider, &LargeFileProvider::changed);
        provider.cleanSelected();  // nothing ticked
        QCOMPARE(ignored.count(), 0);
    }

    // A root that was not searched ends in the error state with its reason,
    // never "scanned, nothing found"; a folder below it that could not be
    // read leaves the search scanned, with the count for the page to say.
    void aRootNotSearchedIsAnErrorAndUnreadFoldersAreCounted() {
        // Reduces a message to its key, so the cases can be written without its other parts and
        // "no error" compares as nullopt.
        const auto keyOf = [](const std::optional<Message>& m) {
            return m ? std::optional<std::string>(m->key) : std::nullopt;
        };
        // One staging, run through both providers, which must agree. An empty `error` stands for a
        // search that ends scanned; `unreadable` is the number of folders reported as gaps.
        struct Case {
            const char* what;
            bool rootFails;
            bool rootMissing;
            std::optional<std::string> error;
            std::int64_t unreadable;
        };
        const Case cases[] = {
            {"missing root", false, true, "look.rootMissing", 0},
            {"unreadable root", true, false, "scanGaps.unreadableRoot", 0},
            {"unreadable folder below", false, false, std::nullopt, 1},
        };
        for (const Case& c : cases) {
            FakeFileSystem fs;
            const std::string root = nativePath("/r");
            // For the missing root nothing is staged at all, so the path is unknown to the fake
            // file system.
            if (!c.rootMissing) {
                fs.addFile(nativePath("/r/a.bin"), 4096);
                fs.addFile(nativePath("/r/b.bin"), 4096);
                fs.failListing(nativePath("/r/locked"), "Access is denied");
            }
            // The root's own listing fails before the locked folder below it is reached. That is
            // why this case expects 0 unreadable folders and not 1.
            if (c.rootFails) fs.failListing(root, "Access is denied");

            // Nothing is cleaned here, so the mover's answer does not matter.
            LargeFileProvider large(fs, [](const std::string&) { return true; });
            large.setMinBytes(1);
            scanLarge(large, root);
            QCOMPARE(int(large.status()), int(c.error ? LargeFileStatus::error : LargeFileStatus::scanned));
            QVERIFY2(keyOf(large.error()) == c.error, c.what);
            QVERIFY2(large.gaps().unreadableFolders == c.unreadable, c.what);

            // The staged files are not on the disk: reading them fails, which
            // makes no group and no difference here.
            DuplicateProvider dups(fs, platform::realFileHasher(), [](const std::string&) { return true; });
            // Lets the two files of 4096 bytes in. Being equal in size, they are candidates that
            // have to be read.
            dups.setMinBytes(1);
            QSignalSpy finished(&dups, &DuplicateProvider::scanFinished);
            dups.scan({root});
            QVERIFY(finished.wait(10000));
            QCOMPARE(int(dups.status()), int(c.error ? DuplicateStatus::error : DuplicateStatus::scanned));
            QVERIFY2(keyOf(dups.error()) == c.error, c.what);
            QVERIFY2(dups.gaps().unreadableFolders == c.unreadable, c.what);
        }
    }

    // A burst larger than one frame's share reaches the list over several
    // frames, in arrival order, and the search ends only after the last.
    void burstArrivesInFrameSizedBatchesBeforeTheSearchEnds() {
        // The sizes start exactly at the default minimum and rise by one byte, so all 12000 files
        // qualify and no minimum has to be set. The first one shows that the limit is inclusive.
        constexpr int kFiles = 12'000;
        FakeFileSystem fs;
        const std::string root = nativePath("/big");
        fs.addDir(root);
        for (int i = 0; i < kFiles; ++i)
            fs.addFile(root + nativePath("/f") + std::to_string(i) + ".bin", LargeFileProvider::kDefaultMinBytes + i);
        LargeFileProvider provider(fs, [](const std::string&) { return true; });
        QSignalSpy appended(&provider, &LargeFileProvider::itemsAppended);
        // Stays at -1 if scanFinished never comes, which cannot be mistaken for an empty list.
        int listedAtFinish = -1;
        // Looks at the list at the very moment the end is announced. A batch still to come would
        // make the number smaller than 12000.
        connect(&provider, &LargeFileProvider::scanFinished, this,
                [&] { listedAtFinish = int(provider.storedItems().size()); });
        scanLarge(provider, root);
        QCOMPARE(listedAtFinish, kFiles);
        QVERIFY(appended.count() >= 3);
        int next = 0;
        for (const QList<QVariant>& batch : appended) {
            // The signal carries the index of the first new row and the number of rows. Each batch
            // must begin where the one before ended, so a gap, an overlap or a changed order fails
            // here.
            QCOMPARE(batch[0].toInt(), next);
            QVERIFY(batch[1].toInt() <= int(FrameBatch<LargeFileItem>::kMaxPerFrame));
            next += batch[1].toInt();
        }
        QCOMPARE(next, kFiles);
    }

    // --- duplicates ---

    void duplicateDefaultsAndDefaultTicks() {
        {
            DuplicateProvider fresh;
            QCOMPARE(int(fresh.status()), int(DuplicateStatus::idle));
            // 1 MiB: 1024 x 1024.
            QCOMPARE(fresh.minBytes(), 1'048'576);
            QVERIFY(fresh.groups().empty());
            // Three totals checked in one sum, each of which should be 0 for a fresh provider.
            QCOMPARE(fresh.reclaimableBytes() + fresh.totalDuplicateFiles() + fresh.selectedBytes(), 0);
        }
        DupFixture f;
        f.scan({f.dir.path()});
        QCOMPARE(f.provider.groups().size(), std::size_t(1));
        const DuplicateGroup group = f.provider.groups()[0];
        QCOMPARE(group.count(), 3);
        // After a search the first path of a group is left unticked and the others are ticked, so
        // one copy survives a clean without any choice by the user.
        QVERIFY(!f.provider.isSelected(group.paths[0]));
        QVERIFY(f.provider.isSelected(group.paths[1]) && f.provider.isSelected(group.paths[2]));
        // Two copies of 5000 bytes, 10000 in all. With the default ticks this equals what can be
        // reclaimed.
        QCOMPARE(f.provider.selectedBytes(), 2 * group.size);
        QCOMPARE(f.provider.reclaimableBytes(), f.provider.selectedBytes());
        QVERIFY(f.provider.progress().has_value());

        // Every copy ticked: refused with the text, nothing removed.
        f.provider.toggle(group.paths[0], true);
        // With paths[0] ticked as well, all three copies of the group would go.
        QVERIFY(f.provider.hasUnsafeSelection());
        f.provider.cleanSelected();
        QCOMPARE(int(f.provider.status()), int(DuplicateStatus::error));
        QCOMPARE(f.provider.error().value_or(Message{}), Message{DuplicateProvider::kUnsafeSelectionText});
        QVERIFY(f.bin.moved.empty());
    }

    // The keeper is an index into the group's paths. In the first row, ages 10, 30 and 20 make
    // index 1 the oldest; in the last, the copy at index 1 is gone, and of 10 and 20 the 20 at
    // index 2 wins.
    void keepOldest_data() {
        QTest::addColumn<QList<int>>("ages");  // seconds before now, per copy in group order; -1: deleted
        QTest::addColumn<int>("keeper");
        QTest::newRow("oldest in the middle") << QList<int>{10, 30, 20} << 1;
        QTest::newRow("equal times keep the first") << QList<int>{30, 30, 30} << 0;
        QTest::newRow("deleted oldest counts as newest") << QList<int>{10, -1, 20} << 2;
    }
    void keepOldest() {
        QFETCH(QList<int>, ages);
        QFETCH(int, keeper);
        DupFixture f;
        f.scan({f.dir.path()});
        const DuplicateGroup group = f.provider.groups()[0];
        // An hour back, so each time set below lies clearly in the past and does not depend on how
        // long the test takes.
        const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (int i = 0; i < 3; ++i) {
            if (ages[i] < 0)
                fs::remove(fs::u8path(group.paths[i]));
            else
                fs::last_write_time(fs::u8path(group.paths[i]), base - std::chrono::seconds(ages[i]));
        }
        // File times are read after the call has returned, so the new ticks are there only once
        // this signal has come.
        QSignalSpy done(&f.provider, &DuplicateProvider::keepOldestFinished);
        QSignalSpy changed(&f.provider, &DuplicateProvider::changed);
        f.provider.selectKeepOldestInEachGroup();
        QVERIFY(done.wait(5000));
        // The ticks of the whole group change in one step.
        QCOMPARE(changed.count(), 1);
        // Exactly one copy is left unticked, the keeper.
        for (int i = 0; i < 3; ++i) QCOMPARE(f.provider.isSelected(group.paths[i]), i != keeper);

        // In this row indices 0 and 1 are ticked. The file at 0 is removed; the one at 1 was
        // deleted beforehand and ends up as the single failure.
        if (ages.contains(-1)) {
            QSignalSpy finished(&f.provider, &DuplicateProvider::cleanFinished);
            f.provider.cleanSelected();
            QVERIFY(finished.wait(5000));
            QCOMPARE(f.provider.report()->failures.size(), std::size_t(1));
            QCOMPARE(f.provider.report()->itemsDeleted, 1);
        }
    }

    // A file reached through two overlapping roots, or through a link, is one
    // file: never a group, so its one copy is never offered.
    void overlappingRootsOrALinkNeverMakeOneFileAGroup() {
        TempDir dir;
        const std::string lone = dir.writeFile("sub/lone.bin", 4096, 'q');
        // Where no link can be made, the test still covers the two overlapping roots.
        const bool linked = makeDirLink(dir.join("sub"), dir.join("alias"));
        FakeRecycleBin bin;
        DuplicateProvider provider(platform::realFileSystem(), platform::realFileHasher(), bin.move());
        provider.setMinBytes(1);
        QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
        // The first root already contains the second, so lone.bin is met twice, and a third time
        // through the alias.
        std::vector<std::string> roots = {dir.path(), dir.join("sub")};
        if (linked) roots.push_back(dir.join("alias"));
        provider.scan(roots);
        QVERIFY(finished.wait(10000));
        QVERIFY(provider.groups().empty());
        QVERIFY(fs::exists(fs::u8path(lone)));
    }

    // Two groups of three copies, with 5000 and 2048 bytes each. The default ticks leave the first
    // path of each, so four files are to be moved and one of them is refused.
    void cleanShortensGroupsAndDropsThoseLeftWithOne() {
        DupFixture f;
        for (const char* name : {"pair/p1.bin", "pair/p2.bin", "pair/p3.bin"}) f.dir.writeFile(name, 2048, 'p');
        f.scan({f.dir.path()});
        QCOMPARE(f.provider.groups().size(), std::size_t(2));
        // Picks a group by size, so the test does not rely on their order. It returns a copy,
        // which stays as it was when the clean changes the list; no match gives an empty group.
        auto groupOfSize = [&f](std::int64_t size) {
            for (const DuplicateGroup& g : f.provider.groups())
                if (g.size == size) return g;
            return DuplicateGroup{};
        };
        // The trio loses two copies and disappears; in the other group one
        // move fails, so that group keeps two paths and stays.
        const DuplicateGroup trio = groupOfSize(5000), other = groupOfSize(2048);
        f.bin.locked = {other.paths[2]};
        QSignalSpy finished(&f.provider, &DuplicateProvider::cleanFinished);
        f.provider.cleanSelected();
        QVERIFY(finished.wait(5000));
        QCOMPARE(int(f.provider.status()), int(DuplicateStatus::reported));
        QCOMPARE(f.provider.groups().size(), std::size_t(1));
        // Only paths[1] went from this group. What remains keeps its order, with the refused
        // paths[2] still ticked.
        QCOMPARE(f.provider.groups()[0].paths, (std::vector<std::string>{other.paths[0], other.paths[2]}));
        QVERIFY(f.provider.isSelected(other.paths[2]));
        QCOMPARE(f.provider.selectedCount(), 1);
        QCOMPARE(f.provider.report()->itemsDeleted, 3);
        // Two copies of the trio and one of the other group: 10000 + 2048 = 12048 bytes.
        QCOMPARE(f.provider.report()->bytesFreed, 2 * 5000 + 2048);
        QVERIFY(fs::exists(fs::u8path(trio.paths[0])));
    }

private:
    // Turns a search into a blocking step of up to 10 seconds. The spy has to exist before scan(),
    // or a quick finish could be missed.
    static void scanLarge(LargeFileProvider& provider, const std::string& root) {
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        provider.scan(root);
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanning));
        QVERIFY(finished.wait(10000));
    }

    // The order of the members matters: the provider is built last, from a callback into `bin`,
    // and destroyed first, while the bin and the folder still exist.
    struct DupFixture {
        TempDir dir;
        FakeRecycleBin bin;
        DuplicateProvider provider{platform::realFileSystem(), platform::realFileHasher(), bin.move()};

        // Three files with the same content, which make one group, and a fourth of the same size
        // with other content. It can be told apart only by reading it, so a group of four would
        // mean that size alone had decided.
        DupFixture() {
            dir.writeFile("a/one.bin", 5000, 'd');
            dir.writeFile("b/two.bin", 5000, 'd');
            dir.writeFile("c/three.bin", 5000, 'd');
            dir.writeFile("c/other.bin", 5000, 'e');
            // 5000 bytes is far below the default minimum, and the search would otherwise skip
            // these files.
            provider.setMinBytes(1);
        }
        // Returns when the search has ended, so the groups and default ticks can be read right
        // after the call.
        void scan(const std::vector<std::string>& roots) {
            QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
            provider.scan(roots);
            QVERIFY(finished.wait(10000));
        }
    };
};

// Gives the test a main of its own with a QCoreApplication: an event loop to deliver the signals,
// but no display.
QTEST_GUILESS_MAIN(FileHoldersTest)
#include "file_holders_test.moc"
