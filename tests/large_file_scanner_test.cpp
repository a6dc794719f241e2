/*
 * Runs LargeFileScanner over a FakeFileSystem whose files, links and failures a test declares
 * first, then checks what reaches the callback. scanAll does the scan and keeps both the delivered
 * items and the returned error, and names cuts the items down to bare file names. Nothing is
 * sorted before comparing, so the expected lists pin the order of delivery as well as the filter.
 * The cancellation test calls the scanner itself, because it has to pass a stop token.
 */
#include "data/scanners/large_file_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/native_path.h"

namespace kelvane {
namespace {

using test::nativePath;

// Items stay in delivery order. The error is set only when scan itself returns one; a folder that
// cannot be listed shows up in the log instead.
struct Outcome {
    std::vector<LargeFileItem> items;
    std::optional<std::string> error;
};

Outcome scanAll(test::FakeFileSystem& fs, std::int64_t minBytes, std::set<std::string> extensions,
                const std::string& root = nativePath("/r"),
                std::int64_t maxEntries = LargeFileScanner::kDefaultMaxEntries) {
    Outcome run;
    LargeFileScanner scanner(minBytes, std::move(extensions), maxEntries, fs);
    run.error = scanner.scan(root, [&](const LargeFileItem& item) { run.items.push_back(item); });
    return run;
}

// When a path holds no separator, rfind gives npos, and npos + 1 wraps to 0, so the whole path is
// kept.
std::vector<std::string> names(const Outcome& run) {
    std::vector<std::string> out;
    for (const auto& item : run.items) out.push_back(item.path.substr(item.path.rfind(kPathSeparator) + 1));
    return out;
}

TEST(LargeFileScanner, ThresholdAndExtensionFilter) {
    struct Case {
        std::int64_t minBytes;
        std::set<std::string> extensions;
        std::vector<std::string> expected;
    };
    // The threshold is inclusive: at 100 the 99-byte file drops out and exact.bin stays, at 101
    // only above.iso is left. An empty set lets every extension through; otherwise case and a
    // leading dot in the filter make no difference. The order follows the addFile calls below.
    const std::vector<Case> cases = {
        {100, {}, {"exact.bin", "above.iso", "mp4", ".mp4", "README", "a.mp4", "b.MP4", "c.Mp4", "d.avi"}},
        {101, {}, {"above.iso"}},
        {100, {"MP4"}, {"a.mp4", "b.MP4", "c.Mp4"}},
        {100, {"mp4"}, {"a.mp4", "b.MP4", "c.Mp4"}},
        {100, {".mp4", "AVI"}, {"a.mp4", "b.MP4", "c.Mp4", "d.avi"}},
        {100, {"iso"}, {"above.iso"}},
        {100, {"bin"}, {"exact.bin"}},
    };
    test::FakeFileSystem fs;
    fs.addFile(nativePath("/r/below.bin"), 99);
    fs.addFile(nativePath("/r/exact.bin"), 100);
    fs.addFile(nativePath("/r/sub/above.iso"), 101);
    fs.addFile(nativePath("/r/sub/mp4"), 100);   // no dot: no extension
    fs.addFile(nativePath("/r/sub/.mp4"), 100);  // leading dot only: no extension
    fs.addFile(nativePath("/r/README"), 100);
    fs.addFile(nativePath("/r/a.mp4"), 100);
    fs.addFile(nativePath("/r/b.MP4"), 100);
    fs.addFile(nativePath("/r/c.Mp4"), 100);
    fs.addFile(nativePath("/r/d.avi"), 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.extensions) + " min " + std::to_string(c.minBytes));
        EXPECT_EQ(names(scanAll(fs, c.minBytes, c.extensions)), c.expected);
    }
}

TEST(LargeFileScanner, ExtensionIsFromTheLastDotOfTheName) {
    // The result keeps its dot and its case. A dot at index 0 starts no extension, so .gitignore
    // has none while .a.b has .b. The name of two dots also yields none, although its last dot is
    // at index 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"disc.iso", ".iso"}, {"archive.tar.GZ", ".GZ"}, {"mp4", ""},    {".gitignore", ""},
        {"..", ""},           {"trailing.", "."},        {".a.b", ".b"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(LargeFileScanner::extensionOf(name), expected) << name;
    }
}

TEST(LargeFileScanner, ItemCarriesPathSizeAndTimeFromTheListing) {
    test::FakeFileSystem fs;
    // The third argument is the modification time in milliseconds since the epoch, and it must
    // come back unchanged, down to the last 123.
    fs.addFile(nativePath("/r/x/big.bin"), 5000, 1700000000123);
    auto run = scanAll(fs, 1, {});
    ASSERT_EQ(run.items.size(), 1u);
    EXPECT_EQ(run.items[0].path, nativePath("/r/x/big.bin"));
    EXPECT_EQ(run.items[0].size, 5000);
    EXPECT_EQ(run.items[0].modified.time_since_epoch().count(), 1700000000123);
}

TEST(LargeFileScanner, AFileWithSeveralNamesIsOfferedOnceAtTheFirstNameMet) {
    test::FakeFileSystem fs;
    fs.addFile(nativePath("/r/a/disc.iso"), 5000);
    // This is a second name for the file under a, so only the first name is delivered. other.iso
    // has the same size and must still appear, which shows that equal size alone does not merge
    // two files.
    fs.addHardLink(nativePath("/r/b/disc.iso"), nativePath("/r/a/disc.iso"), 5000, 0);
    fs.addFile(nativePath("/r/b/other.iso"), 5000);
    auto run = scanAll(fs, 1, {});
    ASSERT_EQ(run.items.size(), 2u);
    EXPECT_EQ(run.items[0].path, nativePath("/r/a/disc.iso"));
    EXPECT_EQ(run.items[1].path, nativePath("/r/b/other.iso"));
}

TEST(LargeFileScanner, StopsAfterMaxEntriesFilesCountingEveryFile) {
    test::LogCapture log;
    test::FakeFileSystem fs;
    const std::string root = nativePath("/r");
    // Folders and links are not counted; small and filtered-out files are.
    fs.addDir(nativePath("/r/d1"));
    fs.addLink(nativePath("/r/l1"));
    // These 49999 files plus the next one make exactly 50000, so the50001st.iso falls past the
    // limit though it passes both filters. If d1 or l1 were counted, the50000th.iso would be lost
    // as well.
    for (int i = 1; i <= 49999; ++i) fs.addFile(nativePath("/r/s") + std::to_string(i) + ".txt", 1);
    fs.addFile(nativePath("/r/the50000th.iso"), 1000);
    fs.addFile(nativePath("/r/the50001st.iso"), 1000);
    for (int i = 0; i < 9999; ++i) fs.addFile(nativePath("/r/t") + std::to_string(i), 1);

    auto run = scanAll(fs, 1000, {"iso"}, root);
    EXPECT_EQ(names(run), std::vector<std::string>{"the50000th.iso"});
    EXPECT_TRUE(log.contains("truncated " + root + " at 50000 entries", "LargeFileScanner"));
}

TEST(LargeFileScanner, LinksAreNotFollowed) {
    test::FakeFileSystem fs;
    fs.addLink(nativePath("/r/junction"));
    // The file sits beneath the link, so a scan that followed links would report huge.iso too.
    fs.addFile(nativePath("/r/junction/huge.iso"), 1 << 30);
    fs.addFile(nativePath("/r/real.iso"), 1 << 30);
    EXPECT_EQ(names(scanAll(fs, 1, {})), std::vector<std::string>{"real.iso"});
}

TEST(LargeFileScanner, FailuresEndOrSkipAsTheyShould) {
    const std::string root = nativePath("/r");
    {
        SCOPED_TRACE("missing root: nothing, not even a log line");
        test::LogCapture log;
        test::FakeFileSystem fs;
        auto run = scanAll(fs, 0, {}, nativePath("/absent"));
        EXPECT_TRUE(run.items.empty());
        EXPECT_FALSE(run.error);
        EXPECT_TRUE(log.entries().empty());
    }
    {
        SCOPED_TRACE("root whose existence cannot be tested: the stream ends with the error");
        test::FakeFileSystem fs;
        fs.addFile(nativePath("/r/a.iso"), 10);
        // A failed probe of the root is returned as the scan's error, word for word, whereas a
        // failed listing below is only logged.
        fs.failProbe(root, "The filename, directory name, or volume label syntax is incorrect");
        auto run = scanAll(fs, 0, {}, root);
        EXPECT_TRUE(run.items.empty());
        EXPECT_EQ(run.error, "The filename, directory name, or volume label syntax is incorrect");
    }
    {
        SCOPED_TRACE("unlistable root: a warning, nothing found");
        test::LogCapture log;
        test::FakeFileSystem fs;
        fs.failListing(root, "Access is denied");
        auto run = scanAll(fs, 0, {}, root);
        EXPECT_TRUE(run.items.empty());
        EXPECT_FALSE(run.error);
        EXPECT_TRUE(log.contains("list failed at " + root + ": Access is denied", "LargeFileScanner"));
    }
    {
        SCOPED_TRACE("unlistable subfolder and vanished file: the rest is still found");
        test::LogCapture log;
        test::FakeFileSystem fs;
        fs.failListing(nativePath("/r/locked"), "Access is denied");
        fs.addFile(nativePath("/r/gone.iso"), 10);
        fs.vanish(nativePath("/r/gone.iso"));
        fs.addFile(nativePath("/r/z/found.iso"), 10);
        auto run = scanAll(fs, 1, {}, root);
        EXPECT_EQ(names(run), std::vector<std::string>{"found.iso"});
        // The single entry belongs to the locked folder; the vanished file is dropped without a
        // log line.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].message,
                  "list error in " + root + ": " + nativePath("/r/locked") + ": Access is denied");
        EXPECT_EQ(log.entries()[0].severity, logSeverity(LogLevel::debug));
    }
}

TEST(LargeFileScanner, CancellingDeliversNothingMore) {
    test::FakeFileSystem fs;
    for (int i = 0; i < 10; ++i) fs.addFile(nativePath("/r/f") + std::to_string(i), 100);
    std::stop_source source;
    std::vector<std::string> seen;
    LargeFileScanner scanner(1, {}, LargeFileScanner::kDefaultMaxEntries, fs);
    auto error = scanner.scan(
        nativePath("/r"),
        [&](const LargeFileItem& item) {
            seen.push_back(item.path);
            // The stop is requested from inside the callback, after the third path is stored, so
            // exactly 3 of the 10 files are seen. Cancelling is not an error, hence the empty
            // result.
            if (seen.size() == 3) source.request_stop();
        },
        source.get_token());
    EXPECT_FALSE(error);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace kelvane
