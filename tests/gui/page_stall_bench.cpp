// How long the UI thread is kept from its event loop while the pages take in
// large results: 50,000 large files arriving and being sorted in the page,
// 10,000 duplicate groups, and a junk scan of a 100,000-file temp folder. A
// 1 ms timer ticks on the UI thread; the longest gap between ticks is the
// longest stall.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <cstdio>

#include "data/scanners/temp_files_scanner.h"
#include "presentation/screens/duplicate_files_screen.h"
#include "presentation/screens/junk_clean_screen.h"
#include "presentation/screens/large_file_screen.h"
#include "support/fake_file_hasher.h"
#include "support/fake_file_system.h"
#include "support/native_path.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Measures how late a 1 ms timer fires on the thread that runs it. While that thread is busy no
// tick arrives, so a handler that takes 80 ms shows as a gap of about 80 ms. Ticks need a running
// event loop, which the waits in `main` provide.
class StallMeter {
public:
    StallMeter() {
        _timer.setInterval(1);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            const qint64 now = _clock.nsecsElapsed();
            // -1 marks that no tick has come yet. The first tick just sets the starting point,
            // since there is no earlier one to measure from.
            if (_last >= 0) _longest = std::max(_longest, now - _last);
            _last = now;
        });
    }
    void start() {
        _longest = 0;
        _last = -1;
        _clock.start();
        _timer.start();
    }
    double stop() {
        _timer.stop();
        // Nanoseconds to milliseconds.
        return double(_longest) / 1e6;
    }

private:
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = -1;
    qint64 _longest = 0;
};

// Spreads `files` files over folders of `perDir`, numbering them through: with 100 per folder,
// file 250 lands in `d2` as `f250.bin`. The inner bound also stops at `files`, so the last folder
// may be part full.
void fillTree(FakeFileSystem& fs, const std::string& root, int files, int perDir) {
    fs.addDir(root);
    for (int d = 0; d * perDir < files; ++d) {
        const std::string dir = root + nativePath("/d") + std::to_string(d);
        fs.addDir(dir);
        for (int f = 0; f < perDir && d * perDir + f < files; ++f) {
            const int i = d * perDir + f;
            // The multiplier scatters the sizes so that creation order is not size order, leaving
            // the sort real work: file 12 gets step 95'028 and file 13 only 2'944. No step repeats
            // below 100'003 files. Times rise by one second per file, an order unlike that of the
            // sizes.
            fs.addFile(dir + nativePath("/f") + std::to_string(i) + ".bin",
                       104'857'600 + std::int64_t(i * 7919 % 100'003) * 4096, 1'700'000'000'000LL + i * 1000LL);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    StallMeter meter;

    {
        // The machine's own noise: the same meter over an idle second.
        QEventLoop idle;
        // Gives the floor to read the later figures against; a stall close to this one is timer
        // and system noise.
        meter.start();
        QTimer::singleShot(1000, &idle, &QEventLoop::quit);
        idle.exec();
        std::printf("idle: longest UI stall %.1f ms\n", meter.stop());
    }

    {
        FakeFileSystem fs;
        const std::string root = nativePath("/big");
        fillTree(fs, root, 50'000, 100);
        LargeFileProvider provider(fs, [](const std::string&) { return true; });
        LargeFileScreen page(provider);
        page.resize(960, 760);
        page.show();
        QSignalSpy finished(&provider, &LargeFileProvider::scanFinished);
        QElapsedTimer wall;
        wall.start();
        // Started after the page is shown, so building and first painting it are mostly left out
        // of the figure.
        meter.start();
        provider.scan(root);
        // Waiting on the spy runs the event loop, which lets the results reach the page and the
        // meter tick. It gives up after two minutes.
        finished.wait(120'000);
        const double scanStall = meter.stop();
        const qint64 scanMs = wall.elapsed();
        meter.start();
        QEventLoop loop;
        // The steps are spaced out so that each can be handled, and the page repainted, before the
        // next falls due. The meter keeps the longest gap of them all, not one per step.
        QTimer::singleShot(5, &provider, [&] { provider.setSort(LargeFileSort::mtimeAsc); });
        QTimer::singleShot(50, &provider, [&] { provider.setSort(LargeFileSort::sizeDesc); });
        QTimer::singleShot(100, &provider, [&] { provider.selectTopN(); });
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        const double sortStall = meter.stop();
        std::printf(
            "large files: %zu items in %lld ms; longest UI stall while arriving %.1f ms, "
            "while re-sorting %.1f ms\n",
            provider.storedItems().size(), static_cast<long long>(scanMs), scanStall, sortStall);
    }
    {
        // 10,000 pairs of equal files, each pair of its own size.
        FakeFileSystem fs;
        FakeFileHasher hasher;
        const std::string root = nativePath("/dups");
        fs.addDir(root);
        for (int i = 0; i < 10'000; ++i) {
            for (const char* copy : {"/a", "/b"}) {
                const std::string path = root + nativePath(copy) + std::to_string(i) + ".bin";
                // Pair i has size 1'048'576 + i and content i, so the two copies match each other
                // and no other pair, which gives 10'000 groups of two.
                fs.addFile(path, 1'048'576 + i);
                hasher.setContent(path, std::to_string(i));
            }
        }
        DuplicateProvider provider(fs, hasher,
                                   [](const std::string&) { return true; });
        DuplicateFilesScreen page(provider);
        page.resize(960, 760);
        page.show();
        QSignalSpy finished(&provider, &DuplicateProvider::scanFinished);
        QElapsedTimer wall;
        wall.start();
        meter.start();
        provider.scan({root});
        finished.wait(120'000);
        const double stall = meter.stop();
        std::printf("duplicates: %zu groups in %lld ms; longest UI stall %.1f ms\n", provider.groups().size(),
                    static_cast<long long>(wall.elapsed()), stall);
    }
    {
        FakeFileSystem fs;
        const std::string root = nativePath("/temp");
        // 500 files to a folder makes 200 folders.
        fillTree(fs, root, 100'000, 500);
        // With this one scanner, its result is the category at index 0 read below.
        ScanProvider provider({std::make_shared<TempFilesScanner>(std::vector<std::string>{root}, fs)});
        JunkCleanScreen page(provider);
        page.resize(960, 760);
        page.show();
        QSignalSpy finished(&provider, &ScanProvider::scanFinished);
        QElapsedTimer wall;
        wall.start();
        meter.start();
        provider.scanAll();
        finished.wait(120'000);
        const double stall = meter.stop();
        std::printf("junk: %zu temp files in %lld ms; longest UI stall %.1f ms\n",
                    provider.categories()[0].items.size(), static_cast<long long>(wall.elapsed()), stall);
    }
    return 0;
}
