/*
 * Checks how the figures of a folder's summary turn into the residue entry a user sees:
 * confidence, reason, evidence lines, size text and excluded names. Nothing is read from disk:
 * each summary is built by hand and passed to the scanner's static functions. The current time is
 * passed in as kNow, so ages come out the same on every run.
 */
#include <gtest/gtest.h>

#include "core/utils/local_time.h"
#include "data/scanners/filesystem_residue_scanner.h"
#include "support/words.h"

namespace kelvane {
namespace {
using Summary = FilesystemResidueScanner::DirSummary;

constexpr std::int64_t kNow = 1'700'000'000'000;
constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;

// The file count is fixed at three, so the summary never counts as empty. Without an age newestMs
// stays unset, which stands for a folder with no readable time.
Summary files(std::int64_t bytes, std::optional<std::int64_t> ageDays = std::nullopt, bool exe = false,
              bool dll = false) {
    Summary s;
    s.fileCount = 3;
    s.totalBytes = bytes;
    s.hasExe = exe;
    s.hasDll = dll;
    if (ageDays) s.newestMs = kNow - *ageDays * kDay;
    return s;
}

TEST(FilesystemResidueGrading, FirstMatchingRuleDecides) {
    using C = ResidueConfidence;
    // Four subfolders and no files: this is not an empty folder, so it falls to the size rule with
    // 0 bytes.
    Summary onlySubdirs;
    onlySubdirs.dirCount = 4;
    Summary future = files(10 * kMiB);
    future.newestMs = kNow + 200 * kDay;
    struct Case {
        const char* what;
        Summary summary;
        C confidence;
        std::string reason;
    };
    // The limits are tested from both sides: 262,143 bytes is small but 262,144 is not, 90 days is
    // not old but 91 is, and 50 MiB itself is already large. Rows such as the 100 KiB folder with
    // a .dll show the order: the size rule passes it over and the age rule takes it.
    const Case cases[] = {
        {"empty", Summary{}, C::high, "空目录，可安全删除"},
        {"only empty subfolders", onlySubdirs, C::high, "体积 < 256KB 且无可执行文件"},
        {"just under 256 KiB", files(256 * kKiB - 1), C::high, "体积 < 256KB 且无可执行文件"},
        {"exactly 256 KiB, fresh", files(256 * kKiB, 10), C::low, "证据不足，仅作展示"},
        {"tiny with a dll", files(100 * kKiB, 120, false, true), C::medium, "体积小且 120 天未修改"},
        {"tiny with an exe", files(100 * kKiB, 120, true), C::low, "体积较大或含可执行文件，需人工确认"},
        {"10 MiB, 90 days", files(10 * kMiB, 90), C::low, "证据不足，仅作展示"},
        {"10 MiB, 91 days", files(10 * kMiB, 91), C::medium, "体积小且 91 天未修改"},
        {"10 MiB, no readable time", files(10 * kMiB), C::low, "证据不足，仅作展示"},
        {"just under 50 MiB, old", files(50 * kMiB - 1, 400), C::medium, "体积小且 400 天未修改"},
        {"exactly 50 MiB, old", files(50 * kMiB, 400), C::low, "体积较大或含可执行文件，需人工确认"},
        {"60 MiB, no exe", files(60 * kMiB, 5), C::low, "体积较大或含可执行文件，需人工确认"},
        {"modified in the future", future, C::low, "证据不足，仅作展示"},
    };
    for (const auto& c : cases) {
        ResidueItem item = FilesystemResidueScanner::buildResidue("C:\\PF\\Acme", "Acme", c.summary, kNow);
        EXPECT_EQ(item.confidence, c.confidence) << c.what;
        EXPECT_EQ(test::zh(item.reason), c.reason) << c.what;
        EXPECT_EQ(item.size, c.summary.totalBytes) << c.what;
    }
}

TEST(FilesystemResidueGrading, EvidenceListsTheFactsInOrder) {
    const std::string noMatch = "未匹配到任何已安装程序的 InstallLocation 或 DisplayName";
    Summary onlySubdirs;
    onlySubdirs.dirCount = 2;
    Summary everything = files(1536, 3, true, true);
    everything.dirCount = 1;
    everything.hasData = true;
    everything.truncated = true;
    // The expected date goes through the local time zone: kNow less three days is 22:13 UTC, which
    // is already the next day further east, so a literal date would fail on some machines.
    const std::string date = formatLocalDate(*everything.newestMs);
    struct Case {
        Summary summary;
        std::vector<std::string> evidence;
    };
    const Case cases[] = {
        {Summary{}, {noMatch, "空目录"}},
        {onlySubdirs, {noMatch, "文件 0 · 子目录 2 · 0 B"}},
        {everything,
         {noMatch, "文件 3 · 子目录 1 · 1.5 KB", "含可执行文件", "含 .dll", "含配置 / 数据文件", "最近修改：" + date,
          "超过 5000 项已截断统计"}},
    };
    for (const auto& c : cases) {
        ResidueItem item = FilesystemResidueScanner::buildResidue("/r/Acme", "Acme", c.summary, kNow);
        EXPECT_EQ(test::zh(item.evidence), c.evidence);
        EXPECT_EQ(item.id, "/r/Acme");
        EXPECT_EQ(item.path, "/r/Acme");
        EXPECT_EQ(item.name, "Acme");
        EXPECT_EQ(item.kind, ResidueKind::fileDir);
    }
}

TEST(FilesystemResidueGrading, SizeTextsAndDates) {
    // GB is the largest unit, so 5 TiB reads 5120.0 GB. Plain bytes have no decimal, and a
    // negative size reads as zero.
    const std::pair<std::int64_t, const char*> sizes[] = {
        {-5, "0 B"},
        {0, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {5 * kMiB, "5.0 MB"},
        {3 * 1024 * kMiB, "3.0 GB"},
        {5 * 1024 * 1024 * kMiB, "5120.0 GB"},
    };
    for (auto [bytes, text] : sizes) EXPECT_EQ(FilesystemResidueScanner::humanSize(bytes), text) << bytes;

    // Noon UTC stays on the same calendar day in every time zone of ±11 hours.
    EXPECT_EQ(formatLocalDate(1'709'294'400'000), "2024-03-01");
    EXPECT_EQ(formatLocalDate(1'704'196'800'000), "2024-01-02");
}

TEST(FilesystemResidueGrading, ExcludesSharedFoldersInAnyCase) {
    for (const char* name : {"Microsoft", "COMMON FILES", "nvidia corporation", "Microsoft.NET", "Templates",
                             "WindowsApps", "Package Cache"}) {
        EXPECT_TRUE(FilesystemResidueScanner::isExcluded(name)) << name;
    }
    // The whole name has to match; starting with an excluded name is not enough.
    for (const char* name : {"Acme", "Microsoft Games", "MicrosoftCorp", "Intel Tools"}) {
        EXPECT_FALSE(FilesystemResidueScanner::isExcluded(name)) << name;
    }
}

}  // namespace
}  // namespace kelvane
