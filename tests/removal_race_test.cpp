#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/utils/path_text.h"
#include "data/scanners/temp_files_scanner.h"
#include "data/services/cleaner_service.h"
#include "support/dir_link.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {
namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(toFsPath(path), ec));
}

// A temp folder whose subfolder "sub" is swapped for a link to canary files
// (named like the scanned ones) between the scan and the removal, the way a
// hostile program or a careless script could while the prompt waits.
class RemovalRace : public ::testing::Test {
protected:
    void SetUp() override {
        if (!link.available()) GTEST_SKIP() << "no folder link can be made here (fixture wine_links missing)";
        root = tmp.makeDir("temp");
        for (const char* name : kNames) canaries.push_back(writeIn(link.canaryDir(), name));
    }
    void TearDown() override { link.takeBack(); }

    std::string writeIn(const std::string& dir, const std::string& name) {
        std::string path = joinPath(dir, name);
        fs::create_directories(toFsPath(dir));
        std::ofstream(toFsPath(path)) << "keep me";
        return path;
    }

    void fillSub() {
        for (const char* name : kNames) writeIn(joinPath(root, "sub"), name);
    }

    std::vector<JunkItem> scan() {
        std::vector<JunkItem> items;
        TempFilesScanner({root}).scan([&](const JunkItem& item) { items.push_back(item); });
        return items;
    }

    void expectCanariesKept(int iteration) {
        for (const auto& canary : canaries) ASSERT_TRUE(exists(canary)) << canary << " lost in iteration " << iteration;
    }

    static constexpr const char* kNames[] = {"a.tmp", "b.tmp", "c.log"};
    test::TempDir tmp;
    test::DirLink link;
    test::LogCapture log;
    std::string root;
    std::vector<std::string> canaries;
};

TEST_F(RemovalRace, FolderSwappedForALinkAfterTheScanLosesNoCanary) {
    const std::string sub = joinPath(root, "sub");
    const std::string moved = joinPath(root, "moved");
    for (int i = 0; i < 1000; ++i) {
        fillSub();
        std::vector<JunkItem> items = scan();
        ASSERT_EQ(items.size(), std::size(kNames)) << "iteration " << i;
        fs::rename(toFsPath(sub), toFsPath(moved));
        ASSERT_TRUE(link.placeAt(sub)) << "iteration " << i;

        CleanReport report = TempFilesScanner({root}).clean(items);

        ASSERT_TRUE(link.takeBack()) << "iteration " << i;
        expectCanariesKept(i);
        EXPECT_EQ(report.itemsDeleted, 0) << "iteration " << i;
        ASSERT_EQ(report.failures.size(), items.size()) << "iteration " << i;
        for (std::size_t k = 0; k < items.size(); ++k) {
            EXPECT_EQ(report.failures[k].path, items[k].path);
            EXPECT_EQ(report.failures[k].outcome, RemovalOutcome::replaced);
        }
        fs::remove_all(toFsPath(moved));
        if (HasFailure()) break;
    }
}

// The same swap made over and over while the clean runs: whatever it meets,
// the cleaner removes scanned files or nothing at all.
TEST_F(RemovalRace, FolderSwappedDuringTheCleanLosesNoCanary) {
    const std::string sub = joinPath(root, "sub");
    const std::string moved = joinPath(root, "moved");
    for (int i = 0; i < 100; ++i) {
        fillSub();
        std::vector<JunkItem> items = scan();
        ASSERT_EQ(items.size(), std::size(kNames));
        std::atomic<bool> done{false};
        std::thread swapper([&] {
            std::error_code ec;
            while (!done) {
                fs::rename(toFsPath(sub), toFsPath(moved), ec);
                if (ec) break;
                if (!link.placeAt(sub)) break;
                std::this_thread::yield();
                link.takeBack();
                fs::rename(toFsPath(moved), toFsPath(sub), ec);
                if (ec) break;
            }
        });
        CleanReport report = TempFilesScanner({root}).clean(items);
        done = true;
        swapper.join();
        ASSERT_TRUE(link.takeBack());
        if (!exists(sub)) fs::rename(toFsPath(moved), toFsPath(sub));
        expectCanariesKept(i);
        EXPECT_LE(report.itemsDeleted + static_cast<std::int64_t>(report.failures.size()),
                  static_cast<std::int64_t>(items.size()));
        // The check that a deleted entry is gone looks the path up again; a swap
        // between the deletion and that look finds the canary there and the
        // item is reported failed, which loses nothing.
        for (const auto& failure : report.failures) {
            EXPECT_TRUE(failure.outcome == RemovalOutcome::replaced ||
                        failure.detail == "the file is still there after deletion")
                << removalOutcomeId(failure.outcome) << " " << failure.detail;
        }
        fs::remove_all(toFsPath(sub));
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace kelvane
