#include "domain/entities/scan_gaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/utils/grouped_number.h"
#include "data/scanners/disk_treemap_scanner.h"
#include "data/repositories/installed_program_index.h"
#include "data/scanners/duplicate_file_scanner.h"
#include "data/scanners/filesystem_residue_scanner.h"
#include "data/scanners/large_file_scanner.h"
#include "support/fake_file_hasher.h"
#include "support/fake_file_system.h"
#include "support/log_capture.h"
#include "support/native_path.h"

namespace kelvane {
namespace {

using test::nativePath;

// One search over a staged tree, as each scanner runs it; `limit` is the
// file limit where the scanner has one.
struct Search {
    const char* name;
    bool hasLimit;
    std::function<ScanGaps(test::FakeFileSystem&, std::int64_t limit)> run;
};

const Search kSearches[] = {
    {"large", true,
     [](test::FakeFileSystem& fs, std::int64_t limit) {
         LargeFileScanner scanner(0, {}, limit, fs);
         scanner.scan(nativePath("/r"), [](const LargeFileItem&) {});
         return scanner.gaps();
     }},
    {"dups", true,
     [](test::FakeFileSystem& fs, std::int64_t limit) {
         test::FakeFileHasher hasher;
         DuplicateFileScanner scanner(0, limit, fs, hasher, 1);
         scanner.scan(
             {nativePath("/r")}, [](const DuplicateScanProgress&) {}, [](const DuplicateGroup&) {});
         return scanner.gaps();
     }},
    {"diskmap", false,
     [](test::FakeFileSystem& fs, std::int64_t) {
         DiskTreemapScanner scanner(6, fs, 2);
         EXPECT_TRUE(scanner.scan(nativePath("/r"), [](const DiskScanProgress&) {}));
         return scanner.gaps();
     }},
};

// Whatever a search could not list, it says: a count for folders below the
// root, the root itself by name, and the limit it stopped at. A tree it read
// whole has no gaps.
TEST(ScanGaps, EverySearchSaysWhatItCouldNotList) {
    struct Case {
        const char* what;
        std::vector<std::string> refused;  // folders whose listing fails
        std::int64_t limit;
        ScanGaps expected;
        bool needsLimit = false;
    };
    const std::string root = nativePath("/r");
    const Case cases[] = {
        {"whole tree", {}, 100, {}},
        {"one locked folder", {nativePath("/r/locked")}, 100, {1, {}, 0}},
        {"two, one deep", {nativePath("/r/locked"), nativePath("/r/sub/deep")}, 100, {2, {}, 0}},
        {"the root", {root}, 100, {0, ScanGaps::Failure{root, "Access is denied"}, 0}},
        {"at the limit", {}, 2, {0, {}, 2}, true},
    };
    for (const Search& search : kSearches) {
        for (const Case& c : cases) {
            if (c.needsLimit && !search.hasLimit) continue;
            test::LogCapture log;
            test::FakeFileSystem fs;
            fs.addFile(nativePath("/r/a.bin"), 10);
            fs.addFile(nativePath("/r/sub/b.bin"), 20);
            fs.addFile(nativePath("/r/sub/deep/c.bin"), 30);
            fs.addFile(nativePath("/r/locked/d.bin"), 40);
            for (const std::string& dir : c.refused) fs.failListing(dir, "Access is denied");
            const ScanGaps gaps = search.run(fs, c.limit);
            EXPECT_EQ(gaps, c.expected) << search.name << ": " << c.what;
            EXPECT_EQ(gaps.partial(), c.refused.size() > 0 || c.needsLimit) << search.name << ": " << c.what;
            // The count says how many; the log says which.
            for (const std::string& dir : c.refused) EXPECT_TRUE(log.contains(dir)) << search.name << ": " << dir;
        }
    }
}

// The residue places count too: one that refuses listing, and a candidate
// with a folder that does (its item says so as well).
TEST(ScanGaps, ResidueCountsThePlacesAndCandidatesItCouldNotList) {
    test::LogCapture log;
    test::FakeFileSystem fs;
    fs.failListing(nativePath("/pf"), "Access is denied");
    fs.addFile(nativePath("/ad/Gone/x.dat"), 10);
    fs.failListing(nativePath("/ad/Locked"), "Access is denied");
    FilesystemResidueScanner scanner({nativePath("/pf"), nativePath("/ad")}, fs);
    std::vector<std::string> found;
    scanner.scan(InstalledProgramIndex({}), [&](const ResidueItem& item) { found.push_back(item.path); });
    EXPECT_EQ(scanner.unreadableFolders(), 2);
    EXPECT_EQ(found, (std::vector<std::string>{nativePath("/ad/Gone"), nativePath("/ad/Locked")}));
    scanner.scan(InstalledProgramIndex({}), [](const ResidueItem&) {});
    EXPECT_EQ(scanner.unreadableFolders(), 2);  // counted afresh, not added up
}

TEST(GroupedNumber, ThreeDigitsAGroup) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},          {1, "1"},       {999, "999"}, {1000, "1,000"}, {50000, "50,000"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}, {-100, "-100"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(groupedNumber(n), text) << n;
}

}  // namespace
}  // namespace kelvane
