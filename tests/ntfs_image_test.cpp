#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_runner.h"
#include "core/utils/path_text.h"
#include "data/paths/app_paths.h"
#include "data/scanners/mft_scanner.h"
#include "platform/volume/mft_reader.h"
#include "support/ntfs_images.h"
#include "support/temp_dir.h"

namespace kelvane {

void PrintTo(const DiskNode& n, std::ostream* os);

namespace {

using test::NtfsImages;

struct TableRead {
    std::optional<std::string> error;
    MftScanner::Counts counts;
    DiskNode tree;
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> large;  // relative path, size, time
};

std::string relative(const std::string& root, std::string path) {
    path = path.substr(root.size() + 1);
    std::replace(path.begin(), path.end(), kPathSeparator, '/');
    return path;
}

TableRead readTable(const std::string& image) {
    TableRead out;
    // A reading serves one tree or one search.
    MftScanner table(platform::openNtfsImage(image), false);
    out.error = table.read();
    if (!out.error) out.error = table.diskTree(image, 64, SIZE_MAX, out.tree);
    out.counts = table.counts();
    MftScanner search(platform::openNtfsImage(image), true);
    if (!out.error) out.error = search.read();
    if (!out.error) {
        out.error = search.largeFiles(image, 1, {}, {}, [&](const LargeFileItem& item) {
            out.large.emplace_back(relative(image, item.path), item.size, item.modified.time_since_epoch().count());
        });
    }
    std::sort(out.large.begin(), out.large.end());
    return out;
}

std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> largeFromListing(
    const std::vector<NtfsImages::Listed>& listing) {
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> out;
    std::vector<std::uint64_t> seen;
    for (const auto& e : listing) {
        if (e.type != 'f' || e.size < 1) continue;
        if (e.links > 1 && std::find(seen.begin(), seen.end(), e.inode) != seen.end()) continue;
        seen.push_back(e.inode);
        out.emplace_back(e.path, e.size, e.modifiedMs);
    }
    std::sort(out.begin(), out.end());
    return out;
}

#define SKIP_WITHOUT_IMAGES(images) \
    if ((images).skipReason()) GTEST_SKIP() << *(images).skipReason()

// One image per case; the oracle is the kernel's listing of the mounted
// tree. Sizes are the listing's (logical: a sparse or compressed file's
// length, not what it takes on disk), each file once at its first name.
struct Case {
    const char* image;
    std::int64_t bytes;  // below the root; -1: whatever the listing adds up to
};
const Case kCases[] = {
    {"nested", -1},        {"wide", -1},  // 10,000 names in one folder: an index over many blocks
    {"names", 165},                       // CJK, surrogate pairs, trailing dots
    {"hardlinks", 9010},                  // three names of one file in two folders
    {"sparse", 1LL << 30}, {"compressed", 360000},
    {"fragmented", -1},  // the table in many runs, an attribute list, deleted files
    {"links", 50007},    // a symbolic link and a junction, neither entered
};

TEST(NtfsImage, TheTableGivesTheTreeSizesNamesAndTimesTheListingShows) {
    NtfsImages images;
    SKIP_WITHOUT_IMAGES(images);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.image);
        const std::string image = images.image(c.image);
        const auto listing = images.listing(c.image);
        ASSERT_FALSE(listing.empty());
        TableRead read = readTable(image);
        ASSERT_FALSE(read.error) << *read.error;
        DiskNode expected = test::treeFromListing(image, listing);
        EXPECT_EQ(test::normalizedTree(read.tree), test::normalizedTree(expected));
        EXPECT_EQ(read.counts.entries, static_cast<std::int64_t>(listing.size()));
        EXPECT_EQ(read.counts.bytes, expected.size);
        if (c.bytes >= 0) {
            EXPECT_EQ(read.counts.bytes, c.bytes);
        }
        EXPECT_EQ(read.counts.unreadable, 0u);
        EXPECT_EQ(read.counts.orphans, 0u);
        EXPECT_EQ(read.large, largeFromListing(listing));
    }
}

// The case must really take the paths it is there for.
TEST(NtfsImage, TheFragmentedImageHasATableInRunsAndAFileWithAnAttributeList) {
    NtfsImages images;
    SKIP_WITHOUT_IMAGES(images);
    auto volume = platform::openNtfsImage(images.image("fragmented"));
    ASSERT_TRUE(volume.opened()) << volume.error;
    platform::MftReader reader(*volume.bytes);
    std::size_t mftRuns = 0;
    std::vector<std::uint64_t> listed;  // records with an attribute list
    std::optional<std::uint64_t> spread;
    ASSERT_FALSE(reader.read([&](platform::NtfsFileRecord& r) {
        if (r.number == 0) mftRuns = r.dataRuns.size();
        if (!r.attributeList.empty()) listed.push_back(r.number);
        for (const auto& n : r.names) {
            // Its name may itself have moved to an extension record.
            if (n.name == "spread.bin") spread = r.base.record ? r.base.record : r.number;
        }
    }));
    EXPECT_GT(mftRuns, 1u);
    ASSERT_TRUE(spread);
    EXPECT_NE(std::find(listed.begin(), listed.end(), *spread), listed.end());
}

// A copy of the nested image with the fix-up of one record torn: the file's
// own record holding `name`, or the folder's whose index holds it.
std::string tornCopy(const NtfsImages& images, const test::TempDir& tmp, const std::u16string& name, bool folder) {
    const std::string image = tmp.join(folder ? "torn-folder.img" : "torn-file.img");
    std::filesystem::copy_file(toFsPath(images.image("nested")), toFsPath(image));
    std::fstream f(toFsPath(image), std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::string needle(reinterpret_cast<const char*>(name.data()), 2 * name.size());
    for (std::size_t at = 0; at + 1024 <= bytes.size(); at += 1024) {
        const bool isFolder = bytes[at + 0x16] & 2;
        if (std::memcmp(&bytes[at], "FILE", 4) == 0 && isFolder == folder &&
            std::string_view(&bytes[at], 1024).find(needle) != std::string_view::npos) {
            f.seekp(static_cast<std::streamoff>(at + 510));
            f.put(static_cast<char>(bytes[at + 510] ^ 0x5A));
            return image;
        }
    }
    ADD_FAILURE() << "no record to tear";
    return image;
}

// A record whose fix-up does not match is never trusted, and costs nothing
// but itself: a torn file is missing; a torn folder takes its subtree out of
// the map, and what it held is counted as orphans, never attached elsewhere.
TEST(NtfsImage, ARecordWithABrokenFixupIsCountedUnreadableAndTheRestIsRead) {
    NtfsImages images;
    SKIP_WITHOUT_IMAGES(images);
    test::TempDir tmp;
    struct Case {
        bool folder;
        const char* gone;  // what leaves the listing: this path and all below it
        std::uint64_t orphans;
    };
    for (const Case& c : {Case{false, "a/b/c/d/e/victim.bin", 0}, Case{true, "a/b/c/d/e", 2}}) {
        SCOPED_TRACE(c.gone);
        const std::string image = tornCopy(images, tmp, u"victim.bin", c.folder);
        auto listing = images.listing("nested");
        const std::string gone = c.gone;
        std::erase_if(listing, [&](const auto& e) { return e.path == gone || e.path.starts_with(gone + "/"); });
        TableRead read = readTable(image);
        ASSERT_FALSE(read.error) << *read.error;
        EXPECT_EQ(read.counts.unreadable, 1u);
        EXPECT_EQ(read.counts.orphans, c.orphans);
        EXPECT_EQ(test::normalizedTree(read.tree), test::normalizedTree(test::treeFromListing(image, listing)));
    }
}

// `kelvane diskmap IMAGE --engine=mft` and `kelvane large IMAGE --engine=mft`
// take the image's root for the root.
TEST(NtfsImage, TheConsoleMapsAndSearchesAnImageThroughItsTable) {
    NtfsImages images;
    SKIP_WITHOUT_IMAGES(images);
    test::TempDir data;
    data.writeText("portable.flag", "");
    AppPaths::resetForTesting(data.path());
    const std::string image = images.image("hardlinks");
    auto run = [](const std::vector<std::string>& args) {
        std::ostringstream out, err;
        std::istringstream in;
        const int code = CliRunner(out, err, in).tryRunCli(args).value_or(-1);
        return std::tuple(code, out.str(), err.str());
    };
    auto [code, out, err] = run({"diskmap", image, "--engine=mft", "--json", "--depth=3"});
    EXPECT_EQ(code, 0) << err;
    const auto tree = nlohmann::json::parse(out)["tree"];
    EXPECT_EQ(tree["path"], image);
    EXPECT_EQ(tree["size"], 9010);
    std::tie(code, out, err) = run({"large", image, "--engine=mft", "--min=1K", "--json"});
    EXPECT_EQ(code, 0) << err;
    const auto items = nlohmann::json::parse(out)["items"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["path"], joinPath(joinPath(image, "a"), "again.bin"));
    AppPaths::resetForTesting();
}

TEST(NtfsImage, AFileThatIsNoNtfsImageIsAnErrorNotATree) {
    test::TempDir tmp;
    const std::string path = tmp.writeFile("plain.bin", 8192, 'z');
    MftScanner table(platform::openNtfsImage(path), false);
    EXPECT_EQ(table.read(), "not an NTFS volume");
}

}  // namespace
}  // namespace kelvane
