/*
 * Pins the contract of DirectoryWalker::walk: the order in which entries are reported, which
 * folders are listed, and what ends a walk early. Most cases run on a fake tree, whose listed
 * record shows which folders were opened; the last two use a temporary folder on the real disk.
 * walkAll gathers the entries, the errors and the way the walk ended, while the cases that need
 * the stop token or the entry's facts call walk themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/path_text.h"
#include "data/scanners/directory_walker.h"
#include "support/fake_file_system.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

using Flow = DirectoryWalker::Flow;
using End = DirectoryWalker::End;

std::string p(std::string s) { return test::nativePath(std::move(s)); }

struct Recorded {
    std::vector<std::string> entries;
    std::vector<std::string> errors;
    End end;
};

// The entry callback here never stops the walk, so onErrorFlow alone decides whether a failed
// folder ends it.
Recorded walkAll(DirectoryWalker& walker, const std::string& root, Flow onErrorFlow = Flow::proceed) {
    Recorded r;
    r.end = walker.walk(
        root,
        [&](const std::string& path, const platform::DirEntry&) {
            r.entries.push_back(path);
            return Flow::proceed;
        },
        [&](const std::string& dir, const std::string& message) {
            r.errors.push_back(dir + ": " + message);
            return onErrorFlow;
        });
    return r;
}

TEST(DirectoryWalker, ReportsDepthFirstInListingOrderAndNeverEntersLinks) {
    test::FakeFileSystem fs;
    fs.addFile(p("/r/a.txt"), 1);
    fs.addDir(p("/r/sub"));
    fs.addFile(p("/r/sub/b.txt"), 2);
    fs.addLink(p("/r/link"));
    fs.addFile(p("/r/link/hidden.txt"), 3);  // what the link points to
    fs.addFile(p("/r/z.txt"), 4);
    DirectoryWalker walker(fs);
    auto r = walkAll(walker, p("/r"));
    EXPECT_EQ(r.end, End::completed);
    EXPECT_EQ(r.entries,
              (std::vector<std::string>{p("/r/a.txt"), p("/r/sub"), p("/r/sub/b.txt"), p("/r/link"), p("/r/z.txt")}));
    // hidden.txt sits under the link, so a walk that entered it would add /r/link here as a third
    // listing.
    EXPECT_EQ(fs.listed, (std::vector<std::string>{p("/r"), p("/r/sub")}));
}

TEST(DirectoryWalker, UnlistableFolderIsReportedAndCallerChoosesToGoOnOrStop) {
    test::FakeFileSystem fs;
    fs.failListing(p("/r/locked"), "Access is denied");
    fs.addFile(p("/r/after.txt"), 1);

    DirectoryWalker walker(fs);
    auto goOn = walkAll(walker, p("/r"), Flow::proceed);
    EXPECT_EQ(goOn.end, End::completed);
    EXPECT_EQ(goOn.errors, (std::vector<std::string>{p("/r/locked: Access is denied")}));
    EXPECT_EQ(goOn.entries, (std::vector<std::string>{p("/r/locked"), p("/r/after.txt")}));

    // The locked folder is reported as an entry before its listing is tried, so it is there even
    // when the error callback stops the walk; after.txt, next in line, is not.
    auto halt = walkAll(walker, p("/r"), Flow::stop);
    EXPECT_EQ(halt.end, End::stopped);
    EXPECT_EQ(halt.entries, (std::vector<std::string>{p("/r/locked")}));
}

TEST(DirectoryWalker, NamelessEntryIsNeitherReportedNorEntered) {
    test::FakeFileSystem fs;
    fs.addDir(p("/r/"));  // an entry whose name did not survive conversion
    fs.addFile(p("/r/a.txt"), 1);
    DirectoryWalker walker(fs);
    auto r = walkAll(walker, p("/r"));
    EXPECT_EQ(r.end, End::completed);
    EXPECT_EQ(r.entries, std::vector<std::string>{p("/r/a.txt")});
    // One listing of /r and no other: the nameless entry led to no second one.
    EXPECT_EQ(fs.listed, std::vector<std::string>{p("/r")});
}

TEST(DirectoryWalker, StopTokenEndsTheWalkBeforeTheNextEntry) {
    test::FakeFileSystem fs;
    for (int i = 0; i < 5; ++i) fs.addFile(p("/r/f") + std::to_string(i), 1);
    DirectoryWalker walker(fs);
    std::stop_source source;
    int seen = 0;
    auto end = walker.walk(
        p("/r"),
        [&](const std::string&, const platform::DirEntry&) {
            // The callback still returns proceed, so the token is what ends the walk: the second
            // of five files asks for the stop and the third is never reported.
            if (++seen == 2) source.request_stop();
            return Flow::proceed;
        },
        [](const std::string&, const std::string&) { return Flow::proceed; }, source.get_token());
    EXPECT_EQ(end, End::stopped);
    EXPECT_EQ(seen, 2);
}

TEST(DirectoryWalker, RealDiskGivesSizesAndTimesFromTheListing) {
    test::TempDir tmp;
    tmp.writeFile("a/one.bin", 1234);
    tmp.writeFile("a/b/two.bin", 0);
    tmp.writeText("中文/三.txt", "abc");
    DirectoryWalker walker;
    std::map<std::string, platform::DirEntry> seen;
    walker.walk(
        tmp.path(),
        [&](const std::string& path, const platform::DirEntry& e) {
            seen[path] = e;
            return Flow::proceed;
        },
        [](const std::string&, const std::string&) { return Flow::proceed; });
    // Six entries: the folders a, a/b and 中文 and one file in each. The root itself is not
    // reported.
    ASSERT_EQ(seen.size(), 6u);
    const auto& one = seen.at(tmp.join("a/one.bin"));
    EXPECT_EQ(one.type, platform::EntryType::file);
    EXPECT_EQ(one.size, 1234);
    EXPECT_GT(one.modifiedMs(), 1600000000000);  // after 2020: a real time, not ticks
    EXPECT_EQ(seen.at(tmp.join("a/b")).type, platform::EntryType::directory);
    EXPECT_EQ(seen.at(tmp.join("中文/三.txt")).size, 3);
}

TEST(DirectoryWalker, MissingRootIsAnErrorOfTheRoot) {
    test::TempDir tmp;
    DirectoryWalker walker;
    auto r = walkAll(walker, tmp.join("absent"));
    EXPECT_EQ(r.entries.size(), 0u);
    // The root has no parent listing to appear in, so its failure shows as an error alone, with no
    // entry.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_FALSE(platform::realFileSystem().directoryExists(tmp.join("absent")));
    EXPECT_TRUE(platform::realFileSystem().directoryExists(tmp.path()));
}

}  // namespace
}  // namespace kelvane
