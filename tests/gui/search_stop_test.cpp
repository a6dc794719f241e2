// Stopping a search and asking for the keep-oldest rule while the window goes
// on: a stop settles the page at once, the stopped search winds down on its
// own thread, and an answer that comes back late never overwrites what came
// after it.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/services/hash_cache.h"
#include "platform/files/file_system.h"
#include "platform/hashing/file_hasher.h"
#include "presentation/providers/duplicate_provider.h"
#include "presentation/providers/large_file_provider.h"
#include "support/forwarding_file_system.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

const RecycleMove kNoMove = [](const std::string&) { return false; };

// The real disk, except that a listing waits until the test lets it go, or
// three seconds pass: a holder that waits for the listing shows as slow, not
// as a test that never ends.
class HeldListing final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::list;
    platform::DirListing list(const std::string& dir, const FileIdentity& expected) override {
        {
            std::unique_lock lock(_mutex);
            _entered = true;
            _changed.wait_for(lock, std::chrono::seconds(3), [this] { return _released; });
        }
        return ForwardingFileSystem::list(dir, expected);
    }
    bool entered() {
        std::lock_guard lock(_mutex);
        return _entered;
    }
    void release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _entered = false;
    bool _released = false;
};

// Three copies of one file, found by a real search.
struct ThreeCopies {
    TempDir dir;
    DuplicateProvider provider{platform::realFileSystem(), platform::realFileHasher(), kNoMove};

    ThreeCopies() {
        for (const char* name : {"a/one.bin", "b/two.bin", "c/three.bin"}) dir.writeFile(name, 5000, 'd');
        provider.setMinBytes(1);
    }
    bool search() {
        QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
        provider.scan({dir.path()});
        return finished.wait(10000);
    }
    // The group's second copy becomes its oldest, so keep-oldest ticks
    // otherwise than the search's own keep-first.
    void ageSecond() {
        const auto now = fs::file_time_type::clock::now();
        const std::vector<std::string>& paths = provider.groups()[0].paths;
        for (std::size_t i = 0; i < paths.size(); ++i)
            fs::last_write_time(toFsPath(paths[i]), now - std::chrono::hours(i == 1 ? 48 : 1));
    }
    std::vector<bool> ticks() const {
        std::vector<bool> ticked;
        for (const std::string& path : provider.groups()[0].paths) ticked.push_back(provider.isSelected(path));
        return ticked;
    }
};

// Files of gigabytes that read as zeros and take no room: equal sizes and
// samples, so a search reads them whole, side by side, for seconds. Two GiB
// each: Wine refuses to extend a file past the disk's free space, sparse or
// not, and a test machine may have little to spare.
void writeLargeCopies(const TempDir& dir) {
    for (const char* name : {"a.img", "b.img", "c.img"}) {
        const std::string path = dir.writeText(name, "");
        fs::resize_file(toFsPath(path), 2ull << 30);
    }
}

}  // namespace

class SearchStopTest : public QObject {
    Q_OBJECT

private slots:
    // The rule's answer is dropped when the ticks changed before it came
    // back: the user's tick stands, and a rule asked afterwards applies.
    void keepOldestAnswerAfterAUserTickIsDropped() {
        ThreeCopies f;
        QVERIFY(f.search());
        f.ageSecond();
        const std::vector<std::string> paths = f.provider.groups()[0].paths;
        LogCapture log;
        QSignalSpy applied(&f.provider, &DuplicateProvider::keepOldestFinished);
        f.provider.selectKeepOldestInEachGroup();
        // The answer comes through the event loop, so this tick is first.
        f.provider.toggle(paths[0], true);
        QTRY_VERIFY_WITH_TIMEOUT(applied.count() > 0 || log.contains("keep-oldest answer dropped", "DupProvider"),
                                 5000);
        QCOMPARE(applied.count(), 0);
        QCOMPARE(f.ticks(), (std::vector<bool>{true, true, true}));

        f.provider.selectKeepOldestInEachGroup();
        QVERIFY(applied.wait(5000));
        QCOMPARE(f.ticks(), (std::vector<bool>{true, false, true}));
    }

    // An answer worked out for an older search never ticks the paths of a
    // newer one, even where they are the same paths.
    void keepOldestAnswerForAnOlderSearchIsDropped() {
        ThreeCopies f;
        QVERIFY(f.search());
        f.ageSecond();
        LogCapture log;
        QSignalSpy applied(&f.provider, &DuplicateProvider::keepOldestFinished);
        f.provider.selectKeepOldestInEachGroup();
        QVERIFY(f.search());
        QTRY_VERIFY_WITH_TIMEOUT(applied.count() > 0 || log.contains("keep-oldest answer dropped", "DupProvider"),
                                 5000);
        QCOMPARE(applied.count(), 0);
        QCOMPARE(f.ticks(), (std::vector<bool>{false, true, true}));
    }

    // Stopping while files of gigabytes are read whole answers within a
    // frame and keeps the groups found so far; the stopped search ends
    // within a block of each file, on its own thread, before the next
    // search begins there; and the holder going away does not wait for the
    // files to be read either. A search that ends by itself saves the cache.
    void stopWhileLargeFilesAreReadWholeAnswersAtOnce() {
        TempDir data, small, large;
        data.writeText("portable.flag", "");
        AppPaths::resetForTesting(data.path());
        const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const char* name : {"one.bin", "two.bin"})
            fs::last_write_time(toFsPath(small.writeFile(name, 3000, 'q')), hourAgo);
        writeLargeCopies(large);
        auto provider = std::make_unique<DuplicateProvider>();
        provider->setMinBytes(1);
        QSignalSpy finished(provider.get(), &DuplicateProvider::scanFinished);

        provider->scan({small.path()});
        QVERIFY(finished.wait(10000));
        QVERIFY(fs::is_regular_file(toFsPath(joinPath(AppPaths::dataDir(), HashCache::kFileName))));

        provider->scan({small.path(), large.path()});
        // The small pair comes first, while the large files are being read.
        QTRY_COMPARE_WITH_TIMEOUT(int(provider->groups().size()), 1, 10000);
        QTest::qWait(100);
        QElapsedTimer timer;
        timer.start();
        provider->cancelScan();
        const qint64 stopMs = timer.elapsed();
        qInfo("cancelScan answered in %lld ms", static_cast<long long>(stopMs));
        QCOMPARE(int(provider->status()), int(DuplicateStatus::scanned));
        QCOMPARE(int(provider->groups().size()), 1);
        QVERIFY(stopMs < 500);

        finished.clear();
        timer.restart();
        provider->scan({small.path()});
        const qint64 restartMs = timer.elapsed();
        QVERIFY(finished.wait(10000));
        const qint64 nextDoneMs = timer.elapsed();
        qInfo("the next search started in %lld ms and ended %lld ms later", static_cast<long long>(restartMs),
              static_cast<long long>(nextDoneMs - restartMs));
        QVERIFY(restartMs < 500);
        QVERIFY(nextDoneMs < 3000);
        QCOMPARE(int(provider->groups().size()), 1);

        provider->scan({large.path()});
        QTest::qWait(300);
        QCOMPARE(int(provider->status()), int(DuplicateStatus::scanning));
        timer.restart();
        provider.reset();
        const qint64 goneMs = timer.elapsed();
        qInfo("the holder went in %lld ms during a search", static_cast<long long>(goneMs));
        QVERIFY(goneMs < 3000);
        AppPaths::resetForTesting();
    }

    // The large-file search stopped inside a listing that does not return:
    // the stop and the next search both answer at once.
    void largeFileStopAndNextSearchDoNotWaitForTheListingInHand() {
        TempDir dir;
        const std::string file = dir.writeFile("f.iso", 300);
        HeldListing held;
        LargeFileProvider provider(held, kNoMove);
        provider.setMinBytes(1);
        provider.scan(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(held.entered(), 5000);
        QElapsedTimer timer;
        timer.start();
        provider.cancelScan();
        const qint64 stopMs = timer.elapsed();
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanned));
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        timer.restart();
        provider.scan(dir.path());
        const qint64 restartMs = timer.elapsed();
        qInfo("cancelScan answered in %lld ms, the next search started in %lld ms", static_cast<long long>(stopMs),
              static_cast<long long>(restartMs));
        QVERIFY(stopMs < 500);
        QVERIFY(restartMs < 500);
        QCOMPARE(int(provider.status()), int(LargeFileStatus::scanning));
        held.release();
        QVERIFY(finished.wait(10000));
        QCOMPARE(int(provider.storedItems().size()), 1);
        QCOMPARE(provider.storedItems()[0].path, file);
    }
};

QTEST_GUILESS_MAIN(SearchStopTest)
#include "search_stop_test.moc"
