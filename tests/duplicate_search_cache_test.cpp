// The duplicate search with its sampled first look and its hash cache: the
// groups must be exactly those of digesting every file of a shared size,
// however much the sample and the cache spare.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/utils/local_time.h"
#include "core/utils/path_text.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/services/hash_cache.h"
#include "support/fake_file_hasher.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/native_path.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

using test::nativePath;

// The real hasher, counting which files it reads whole and which it opens
// for a first look.
class CountingHasher final : public platform::FileHasher {
public:
    // The lock is held through the whole read, so digests asked for from several threads run one
    // after another. The path is noted before the read, so a file that cannot be read counts as
    // digested too.
    platform::FileDigest sha1(const std::string& path, std::stop_token stop) override {
        std::lock_guard lock(_mutex);
        digested.push_back(path);
        return platform::realFileHasher().sha1(path, stop);
    }
    // Here the lock covers the list alone and is released before the file is opened, so samples
    // can still run side by side.
    platform::FileSample sample(const std::string& path, const platform::KnownFacts& known) override {
        {
            std::lock_guard lock(_mutex);
            opened.push_back(path);
        }
        return platform::realFileHasher().sample(path, known);
    }
    std::vector<std::string> digested;
    std::vector<std::string> opened;

private:
    std::mutex _mutex;
};

// Runs one search and returns its groups in the order the scanner hands them over. The two
// callbacks write plain locals without a lock, so this relies on the scanner not calling them at
// the same time.
std::vector<DuplicateGroup> search(const std::string& root, platform::FileHasher& hasher, std::int64_t minBytes = 0,
                                   HashCache* cache = nullptr, platform::FileSystem& fs = platform::realFileSystem()) {
    std::vector<DuplicateGroup> groups;
    DuplicateScanProgress last;
    DuplicateFileScanner(minBytes, DuplicateFileScanner::kDefaultMaxFiles, fs, hasher, 2, cache)
        .scan(
            {root}, [&](const DuplicateScanProgress& p) { last = p; },
            [&](const DuplicateGroup& g) { groups.push_back(g); });
    EXPECT_EQ(last.groups, static_cast<std::int64_t>(groups.size()));
    return groups;
}

// What digesting every file of a shared size gives, in the scanner's own
// order: sizes and digests by first meeting, paths in walk order.
std::vector<DuplicateGroup> fullHashGroups(const std::string& root, std::int64_t minBytes) {
    std::vector<std::pair<std::string, std::int64_t>> files;
    // Depth first in listing order, a folder's entries right after it: the walk's order.
    std::function<void(const std::string&)> walk = [&](const std::string& dir) {
        for (const auto& e : platform::realFileSystem().list(dir).entries) {
            std::string path = joinPath(dir, e.name);
            // The lower bound is inclusive: with minBytes 0 empty files are taken in, with 1 they
            // are left out.
            if (e.type == platform::EntryType::file && e.size >= minBytes) files.emplace_back(path, e.size);
            if (e.type == platform::EntryType::directory) walk(path);
        }
    };
    walk(root);
    // Keeps the sizes in the order they were first met. Iterating the map would give them in
    // ascending order, and the groups would no longer line up one by one with the scanner's.
    std::vector<std::int64_t> sizes;
    std::map<std::int64_t, std::vector<std::pair<std::string, std::vector<std::string>>>> bySize;
    for (const auto& [path, size] : files) {
        // The count must be taken before the next line, whose subscript creates the entry; the
        // other way round no size would ever be listed.
        if (!bySize.count(size)) sizes.push_back(size);
        auto& digests = bySize[size];
        std::string sha1 = *platform::realFileHasher().sha1(path).sha1;
        auto it = std::find_if(digests.begin(), digests.end(), [&](auto& d) { return d.first == sha1; });
        if (it == digests.end())
            digests.push_back({sha1, {path}});
        else
            it->second.push_back(path);
    }
    std::vector<DuplicateGroup> groups;
    for (auto size : sizes) {
        for (auto& [sha1, paths] : bySize[size]) {
            if (paths.size() >= 2) groups.push_back(DuplicateGroup{sha1, size, paths});
        }
    }
    return groups;
}

// The first term alone repeats every 256 bytes; i / 97 breaks that up, so blocks 4096 bytes apart
// differ. The seed shifts every byte alike: seed 1 adds 239 modulo 256 and seed 2 adds 222, so
// these two differ at each position.
std::string pattern(std::size_t size, unsigned seed) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + seed * 7919 + i / 97) & 0xff);
    return s;
}

// Works on its own copy, so base stays as it was. The position must lie inside the string.
std::string withByte(std::string s, std::size_t at, char c) {
    s[at] = c;
    return s;
}

TEST(DuplicateSearch, SampledSearchGivesExactlyTheGroupsOfAFullHashSearch) {
    const std::size_t big = 3 * 4096 + 700;  // head, middle and tail do not overlap
    const std::string base = pattern(big, 1);
    struct Case {
        std::string name;
        std::vector<std::string> contents;  // files f0, f1, ... in one folder
        std::int64_t minBytes;
        // Follows from the samples: a file whose sample no other file of its size shares is never
        // read whole, so three copies and a stranger cost three reads, not four.
        std::size_t digested;  // files read whole
    };
    // The changed bytes sit at the rims of the sample: 4095 is the last byte of the head, big -
    // 4096 the first of the tail, so a sample short by one byte there would miss the change. Bytes
    // 5000 and big / 2, which is 6494, lie outside it, so the five files of the two sets share one
    // sample and all are read, pairing f0 with f2 and f1 with f3 and leaving f4 alone.
    const std::vector<Case> cases = {
        {"equal heads", {base, withByte(base, big - 1, 'x'), withByte(base, big - 4096, 'y')}, 1, 0},
        {"equal tails", {base, withByte(base, 0, 'x'), withByte(base, 4095, 'y')}, 1, 0},
        {"equal both, middle differs", {base, withByte(base, big / 2, 'x'), base}, 1, 3},
        {"two sets apart in the middle only",
         {base, withByte(base, big / 2, 'x'), base, withByte(base, big / 2, 'x'), withByte(base, 5000, 'z')},
         1,
         5},
        {"copies and a stranger", {base, pattern(big, 2), base, base}, 1, 3},
        {"empty files", {"", "", pattern(10, 3)}, 0, 2},
        {"one-byte files", {"a", "b", "a", "c"}, 1, 2},
        // At most twice the edge, the sample is the whole file.
        {"small files differ inside", {pattern(5000, 4), withByte(pattern(5000, 4), 2500, 'q')}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        for (std::size_t i = 0; i < c.contents.size(); ++i) {
            // Even numbers go to sub0 and odd ones to sub1, so copies such as f0 and f3 lie in
            // different folders and their group has to span both.
            tmp.writeText("tree/sub" + std::to_string(i % 2) + "/f" + std::to_string(i), c.contents[i]);
        }
        const std::string root = tmp.join("tree");
        CountingHasher hasher;
        auto groups = search(root, hasher, c.minBytes);
        auto expected = fullHashGroups(root, c.minBytes);
        ASSERT_EQ(groups.size(), expected.size());
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].hash, expected[i].hash);
            EXPECT_EQ(groups[i].size, expected[i].size);
            EXPECT_EQ(groups[i].paths, expected[i].paths);
        }
        EXPECT_EQ(hasher.digested.size(), c.digested);
        // The real hasher digests sets of likely copies side by side.
        auto together = search(root, platform::realFileHasher(), c.minBytes);
        ASSERT_EQ(together.size(), expected.size());
        for (std::size_t i = 0; i < together.size(); ++i) {
            EXPECT_EQ(together[i].hash, expected[i].hash);
            EXPECT_EQ(together[i].paths, expected[i].paths);
        }
    }
}

TEST(DuplicateSearch, ProgressSettlesEveryReadableCandidateOnce) {
    test::FakeFileSystem fs;
    test::FakeFileHasher hasher;
    // The bytes counted in the progress are the listed sizes, 100 and 7, not the lengths of the
    // staged contents, which are one character each.
    auto file = [&](const std::string& path, std::int64_t size, const std::string& content) {
        fs.addFile(nativePath(path), size);
        hasher.setContent(nativePath(path), content);
    };
    file("/r/a1", 100, "A");
    file("/r/u1", 100, "U");  // told apart by its sample
    file("/r/a2", 100, "A");
    file("/r/b1", 7, "B");
    file("/r/b2", 7, "B");
    file("/r/x", 7, "X");
    // x is listed with 7 bytes but cannot be read, so they are never settled: the count ends at 3
    // * 100 + 2 * 7 = 314, not at 321.
    hasher.fail(nativePath("/r/x"), "locked");
    std::vector<DuplicateScanProgress> records;
    DuplicateFileScanner(1, 100, fs, hasher, 1)
        .scan(
            {nativePath("/r")}, [&](const DuplicateScanProgress& p) { records.push_back(p); },
            [](const DuplicateGroup&) {});
    // In each record the third number is the groups handed over so far and the fourth the bytes
    // settled. u1 comes before a1, although it was added later, because samples settle what they
    // can before a file of that size is read whole. A group shows in the record after its last
    // file: the first one appears with b1.
    EXPECT_EQ(records, (std::vector<DuplicateScanProgress>{
                           {6, 6, 0, 0},    // the walk is over
                           {6, 6, 0, 100},  // u1, by its sample
                           {6, 6, 0, 200},  // a1, whole
                           {6, 6, 0, 300},  // a2, whole
                           {6, 6, 1, 307},  // b1, after the first group
                           {6, 6, 1, 314},  // b2
                           {6, 6, 2, 314},  // the end
                       }));
    EXPECT_EQ(hasher.hashed(), (std::vector<std::string>{nativePath("/r/a1"), nativePath("/r/a2"), nativePath("/r/b1"),
                                                         nativePath("/r/b2")}));
}

// A fake tree of two equal files and a third that only a whole read tells
// apart, their facts staged, searched with a cache file in a real folder.
struct CachedTree {
    // Declared first because cacheFile is built from it and members are initialised in the order
    // of declaration; it is also destroyed last.
    test::TempDir tmp;
    test::FakeFileSystem fs;
    test::FakeFileHasher hasher;
    const std::string cacheFile = tmp.join("data/" + std::string(HashCache::kFileName));
    const std::int64_t nowMs = 1765000000000;  // December 2025
    // An hour before the search, old enough for the file to be remembered; one stamped a second
    // before the search is not.
    const std::int64_t writtenNs = (nowMs - 3600000) * 1000000;
    std::map<std::string, platform::FileFacts> facts;

    CachedTree() {
        std::uint64_t id = 1;
        for (const char* name : {"/r/a", "/r/b", "/r/c"}) {
            fs.addFile(nativePath(name), 10);
            // name[3] is the letter after /r/: a and b get AB, c gets C. Sizes and samples are
            // equal for all three, so a first search has to read all of them whole.
            hasher.setContent(nativePath(name), name[3] == 'c' ? "C" : "AB");
            hasher.setSample(nativePath(name), "same head and tail");
            facts[name] = platform::FileFacts{FileIdentity{7, 0, id++}, 10, writtenNs};
            hasher.setFacts(nativePath(name), facts[name]);
        }
    }
    // A file that comes after the first search.
    void add(const char* name, const std::string& content, const std::string& sample, std::uint64_t id) {
        // The id must be one that no staged file has, 1 to 3 being taken; otherwise the newcomer
        // would pass for a second name of an old file.
        fs.addFile(nativePath(name), 10);
        hasher.setContent(nativePath(name), content);
        hasher.setSample(nativePath(name), sample);
        hasher.setFacts(nativePath(name), platform::FileFacts{FileIdentity{7, 0, id}, 10, writtenNs});
    }
    // Each call opens a new HashCache, so what one search remembers for the next passes through
    // cacheFile alone. The hasher's record is cleared first, so hashed() and sampled() afterwards
    // tell of the latest search. Zero for atMs stands for nowMs.
    std::vector<DuplicateGroup> run(std::int64_t atMs = 0) {
        HashCache cache(cacheFile, atMs ? atMs : nowMs);
        hasher.forget();
        return search(nativePath("/r"), hasher, 1, &cache, fs);
    }
};

TEST(DuplicateSearch, CachedDigestIsUsedOnlyWhileIdentitySizeAndTimeAllMatch) {
    struct Case {
        std::string changed;
        void (*change)(platform::FileFacts&);
    };
    const std::vector<Case> cases = {
        {"nothing", [](platform::FileFacts&) {}},
        {"size", [](platform::FileFacts& f) { f.size += 1; }},
        {"time", [](platform::FileFacts& f) { f.modifiedNs += 100; }},
        {"volume", [](platform::FileFacts& f) { f.identity.volume += 1; }},
        {"file id", [](platform::FileFacts& f) { f.identity.idLow += 100; }},
        {"upper file id", [](platform::FileFacts& f) { f.identity.idHigh = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        CachedTree t;
        auto first = t.run();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(t.hasher.hashed().size(), 3u);

        platform::FileFacts b = t.facts["/r/b"];
        c.change(b);
        // Only the facts the hasher reports change; the listing still gives b 10 bytes, so it
        // stays a candidate beside a and c even in the size case.
        t.hasher.setFacts(nativePath("/r/b"), b);
        auto second = t.run();
        EXPECT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].hash, first[0].hash);
        EXPECT_EQ(second[0].paths, first[0].paths);
        std::vector<std::string> expected;
        if (c.changed != "nothing") expected.push_back(nativePath("/r/b"));
        EXPECT_EQ(t.hasher.hashed(), expected);

        // What was read again is remembered under its new facts.
        t.run();
        EXPECT_TRUE(t.hasher.hashed().empty());
    }
}

TEST(DuplicateSearch, NewCopyOfARememberedFileJoinsItsGroupAndNothingElseIsRead) {
    CachedTree t;
    auto first = t.run();
    ASSERT_EQ(first.size(), 1u);
    t.add("/r/d", "AB", "same head and tail", 99);
    auto second = t.run();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].hash, first[0].hash);
    EXPECT_EQ(second[0].paths, (std::vector<std::string>{nativePath("/r/a"), nativePath("/r/b"), nativePath("/r/d")}));
    // d's sample equals that of all three old files, so it has to be read whole, while their
    // digests come from the cache.
    EXPECT_EQ(t.hasher.hashed(), std::vector<std::string>{nativePath("/r/d")});
    // Unchanged since: not even a sample is read.
    t.run();
    EXPECT_TRUE(t.hasher.hashed().empty());
    EXPECT_TRUE(t.hasher.sampled().empty());
}

TEST(DuplicateSearch, FileSettledByItsSampleIsRememberedAndReadWholeOnceACopyAppears) {
    CachedTree t;
    t.hasher.setSample(nativePath("/r/c"), "a head and tail of its own");
    t.run();
    // No other file has c's sample, so c is not read whole and the cache keeps its sample without
    // a digest.
    EXPECT_EQ(t.hasher.hashed(), (std::vector<std::string>{nativePath("/r/a"), nativePath("/r/b")}));
    t.run();
    EXPECT_TRUE(t.hasher.sampled().empty());  // c's sample is remembered too
    t.add("/r/e", "C", "a head and tail of its own", 98);
    auto groups = t.run();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].paths, (std::vector<std::string>{nativePath("/r/c"), nativePath("/r/e")}));
    // c is read whole now, though unchanged, because its entry holds no digest. The list below
    // names e alone, as c's sample comes from the cache.
    EXPECT_EQ(t.hasher.hashed(), (std::vector<std::string>{nativePath("/r/c"), nativePath("/r/e")}));
    EXPECT_EQ(t.hasher.sampled(), std::vector<std::string>{nativePath("/r/e")});
}

TEST(DuplicateSearch, FilesOfUnknownIdentityOrUncertainTimeAreNotRemembered) {
    CachedTree t;
    t.hasher.setFacts(nativePath("/r/a"), platform::FileFacts{});
    auto fresh = t.facts["/r/b"];
    fresh.modifiedNs = (t.nowMs - 1000) * 1000000;  // a second before the search
    t.hasher.setFacts(nativePath("/r/b"), fresh);
    // Stamped before 1677: held at the edge with every other such time.
    auto ancient = t.facts["/r/c"];
    // The lowest value is where times too early for 64 bits end up, so two different old times
    // would look equal and a change between them would go unseen.
    ancient.modifiedNs = std::numeric_limits<std::int64_t>::min();
    t.hasher.setFacts(nativePath("/r/c"), ancient);
    t.run();
    t.run();
    // The list covers the second search alone. That all three files appear in it shows that the
    // first search left no digest behind for them.
    EXPECT_EQ(t.hasher.hashed(),
              (std::vector<std::string>{nativePath("/r/a"), nativePath("/r/b"), nativePath("/r/c")}));
}

TEST(DuplicateSearch, ASecondNameOfOneFileIsNeverACandidateWhateverTheCacheSays) {
    // One file under two names, b listed as the cache remembers it (put back
    // by a restore that keeps times) and a, listed before, as it was until
    // then; it changes again before either is read. b is the file a names,
    // met again: it is no copy of a, nor of c, which its stale listing and
    // the cache would have paired it with.
    test::TempDir tmp;
    test::FakeFileSystem fs;
    test::FakeFileHasher hasher;
    const std::int64_t nowMs = 1765000000000;
    const std::int64_t rememberedMs = nowMs - 3 * 3600000;
    // The listing shows the one file in two states: a with 10 bytes of two hours ago, b with 20
    // bytes of three hours ago. By size alone a would meet d, and b would meet c.
    fs.addFile(nativePath("/r/a"), 10, nowMs - 2 * 3600000);
    fs.addFile(nativePath("/r/d"), 10, rememberedMs);
    fs.addHardLink(nativePath("/r/b"), nativePath("/r/a"), 20, rememberedMs);
    fs.addFile(nativePath("/r/c"), 20, rememberedMs);
    const FileIdentity shared = fs.identityOf(nativePath("/r/a"));
    const auto factsOf = [&](const char* name, std::int64_t size, std::int64_t ms) {
        return platform::FileFacts{fs.identityOf(nativePath(name)), size, ms * 1000000};
    };
    for (const char* name : {"/r/a", "/r/b", "/r/c", "/r/d"}) {
        // b has the content and sample of both a and c, so pairing it with either would yield a
        // group; d differs in both, so a beside d yields none.
        hasher.setContent(nativePath(name), name[3] == 'd' ? "D" : "AB");
        hasher.setSample(nativePath(name), name[3] == 'd' ? "its own" : "shared");
    }
    hasher.setFacts(nativePath("/r/c"), factsOf("/r/c", 20, rememberedMs));
    hasher.setFacts(nativePath("/r/d"), factsOf("/r/d", 10, rememberedMs));
    const std::string cacheFile = tmp.join("data/" + std::string(HashCache::kFileName));
    const auto run = [&](std::int64_t size, std::int64_t ms) {
        hasher.setFacts(nativePath("/r/a"), platform::FileFacts{shared, size, ms * 1000000});
        hasher.setFacts(nativePath("/r/b"), platform::FileFacts{shared, size, ms * 1000000});
        HashCache cache(cacheFile, nowMs);
        return search(nativePath("/r"), hasher, 1, &cache, fs);
    };
    // First the file is as b's listing says, 20 bytes and three hours old, so that the cache can
    // hold facts matching that listing. The second run reports 30 bytes an hour old, which fits
    // neither listing.
    run(20, rememberedMs);
    EXPECT_TRUE(run(30, nowMs - 3600000).empty());
    // Nothing clears the hasher's record between the runs, so this covers both: b is read whole in
    // neither.
    for (const std::string& hashed : hasher.hashed()) EXPECT_NE(hashed, nativePath("/r/b"));
}

TEST(DuplicateSearch, CorruptCacheIsSetAsideAndTheSearchStillGivesTheRightGroups) {
    struct Case {
        std::string name;
        std::string (*corrupt)(std::string);
    };
    // Offsets count the bytes of the saved file. The ^ 1 is sure to change byte 40 whatever it
    // holds. Cutting 30 bytes needs a file at least that long, which the size check below ensures
    // before any of these is called.
    const std::vector<Case> cases = {
        {"empty", [](std::string) { return std::string(); }},
        {"text", [](std::string) { return std::string("{\"not\": \"a cache\"}"); }},
        {"truncated", [](std::string s) { return s.substr(0, s.size() - 30); }},
        {"one byte flipped", [](std::string s) { return withByte(s, 40, static_cast<char>(s[40] ^ 1)); }},
        {"longer", [](std::string s) { return s + "trailing"; }},
        {"another version", [](std::string s) { return withByte(s, 8, 9); }},
        {"huge count", [](std::string s) { return withByte(s, 23, 0x7f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CachedTree t;
        auto expected = t.run();
        std::string good;
        {
            std::ifstream in(toFsPath(t.cacheFile), std::ios::binary);
            good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GT(good.size(), 100u);
        const std::string bad = c.corrupt(good);
        {
            std::ofstream out(toFsPath(t.cacheFile), std::ios::binary | std::ios::trunc);
            out << bad;
        }
        // Starts after the first search, so the message must come from the search that meets the
        // damaged file.
        test::LogCapture log;
        auto groups = t.run();
        EXPECT_TRUE(log.contains("hash cache set aside", "HashCache"));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].hash, expected[0].hash);
        EXPECT_EQ(groups[0].paths, expected[0].paths);
        EXPECT_EQ(t.hasher.hashed().size(), 3u);  // nothing trusted
        std::ifstream aside(toFsPath(t.cacheFile + ".bad"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), bad);
        // Rebuilt: the next search reads nothing whole.
        t.run();
        EXPECT_TRUE(t.hasher.hashed().empty());
    }
}

TEST(DuplicateSearch, RepeatedSearchOfARealTreeReadsOnlyWhatChanged) {
    test::TempDir tmp;
    const std::string content = pattern(20000, 5);
    for (const char* name : {"tree/a.bin", "tree/b.bin", "tree/sub/c.bin"}) tmp.writeText(name, content);
    // Files just written would be too fresh to be remembered, so their times are set back before
    // the first search.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"tree/a.bin", "tree/b.bin", "tree/sub/c.bin"}) {
        std::filesystem::last_write_time(toFsPath(tmp.join(name)), hourAgo);
    }
    const std::string root = tmp.join("tree");
    const std::string cacheFile = tmp.join(HashCache::kFileName);
    std::vector<std::string> opened;
    auto run = [&](std::vector<DuplicateGroup>* groups = nullptr) {
        HashCache cache(cacheFile, currentTimeMs());
        CountingHasher hasher;
        auto found = search(root, hasher, 1, &cache);
        if (groups) *groups = found;
        opened = hasher.opened;
        EXPECT_EQ(found.size(), 1u);
        EXPECT_EQ(found.empty() ? 0u : found[0].paths.size(), 3u);
        std::sort(hasher.digested.begin(), hasher.digested.end());
        return hasher.digested;
    };
    std::vector<DuplicateGroup> first, second;
    EXPECT_EQ(run(&first).size(), 3u);
    EXPECT_EQ(run(&second), std::vector<std::string>{});
    EXPECT_EQ(second[0].hash, first[0].hash);
    // The listing's facts answer for an unchanged file: it is not even opened.
    EXPECT_EQ(opened, std::vector<std::string>{});

    // Another file, same name, same content, same time: only its identity differs.
    const std::string b = tmp.join("tree/b.bin");
    // Made while the old b still exists, so the two cannot share a file id; a file written after
    // deleting b might be given the old one again. It lies outside the tree until the rename puts
    // it in b's place.
    const std::string fresh = tmp.writeText("b.new", content);
    std::filesystem::last_write_time(toFsPath(fresh), hourAgo);
    std::filesystem::rename(toFsPath(fresh), toFsPath(b));
    EXPECT_EQ(run(), std::vector<std::string>{b});

    // Same file, a new time.
    const std::string a = tmp.join("tree/a.bin");
    std::filesystem::last_write_time(toFsPath(a), hourAgo - std::chrono::minutes(5));
    EXPECT_EQ(run(), std::vector<std::string>{a});
    EXPECT_EQ(run(), std::vector<std::string>{});
}

TEST(HashCache, DropsEntriesNotMetFor90DaysAndTheLeastRecentlyMetPastTheCap) {
    test::TempDir tmp;
    const std::string file = tmp.join(HashCache::kFileName);
    const std::int64_t day = 24LL * 3600 * 1000;
    const std::int64_t t0 = 1765000000000;
    const std::string sha1(40, 'a');
    // Entries differ in the file id alone. Their time, 1 ns after the start of 1970, is long
    // before t0, so none is refused as too fresh.
    auto facts = [](std::uint64_t id) { return platform::FileFacts{FileIdentity{1, 0, id}, 5, 1}; };
    {
        HashCache cache(file, t0);
        for (std::uint64_t id = 1; id <= HashCache::kMaxEntries; ++id) cache.remember(facts(id), id, sha1);
        ASSERT_FALSE(cache.save());
    }
    {
        HashCache cache(file, t0 + 30 * day);
        EXPECT_EQ(cache.find(facts(1)), (HashCache::Remembered{1, sha1}));  // met again: kept past day 90
        // Saving has to drop one entry to get back to the cap. The choice falls among those last
        // met at t0, since find has just marked entry 1 as met on day 30.
        cache.remember(facts(0x1000000), 7, std::nullopt);                  // one past the cap
        ASSERT_FALSE(cache.save());
        EXPECT_EQ(cache.size(), HashCache::kMaxEntries);
    }
    {
        HashCache cache(file, t0 + 30 * day);
        EXPECT_EQ(cache.find(facts(1)), (HashCache::Remembered{1, sha1}));
        EXPECT_EQ(cache.find(facts(0x1000000)), (HashCache::Remembered{7, std::nullopt}));  // a sample alone
    }
    {
        // Entries last met at t0 are now 91 days old and go, while the two met on day 30 are 61
        // days old and stay. Entry 2 is remembered anew here, so it counts from day 91.
        HashCache cache(file, t0 + 91 * day);
        cache.remember(facts(2), 2, sha1);
        ASSERT_FALSE(cache.save());
    }
    HashCache cache(file, t0 + 91 * day);
    EXPECT_EQ(cache.size(), 3u);  // the two met within 90 days, and the new one
    EXPECT_EQ(cache.find(facts(3)), std::nullopt);
}

}  // namespace
}  // namespace kelvane
