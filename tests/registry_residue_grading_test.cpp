/*
 * Checks how the facts about one registry key become a ResidueItem, and which key names are left
 * out of the scan. The key helper builds a RegSubKeyInfo of a given age relative to the fixed
 * kNow, and buildResidue receives the same kNow, so ages come out in exact days whatever the clock
 * says. The tests then compare confidence, reason, size estimate and evidence.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/utils/local_time.h"
#include "data/scanners/registry_residue_scanner.h"
#include "support/words.h"

namespace kelvane {
namespace {
using platform::RegSubKeyInfo;
using platform::RegView;

// Milliseconds since the epoch, whereas the write time in RegSubKeyInfo is built from seconds;
// hence the division by 1000 below.
constexpr std::int64_t kNow = 1'700'000'000'000;

RegSubKeyInfo key(std::string name, std::int64_t ageDays, std::int64_t subKeys = 0, std::int64_t values = 0) {
    RegSubKeyInfo info;
    info.name = std::move(name);
    // An age of 10 days gives 1,700,000,000 - 864,000 = 1,699,136,000 seconds. A negative age
    // gives a time after kNow.
    info.lastWriteTime = std::chrono::sys_seconds(std::chrono::seconds(kNow / 1000 - ageDays * 86'400));
    info.subKeyCount = subKeys;
    info.valueCount = values;
    return info;
}

TEST(RegistryResidueGrading, AgeAndSubkeysDecide) {
    using C = ResidueConfidence;
    struct Case {
        RegSubKeyInfo info;
        C confidence;
        std::string reason;
    };
    // The cases sit on both sides of each limit. More than 365 days is high and 181 to 365 is
    // medium, whatever the key holds. From 180 days down the subkeys decide: up to 8 give low, 9
    // give medium.
    const Case cases[] = {
        {key("A", 400), C::high, "上次写入 400 天前 (> 1 年)"},
        {key("A", 366), C::high, "上次写入 366 天前 (> 1 年)"},
        {key("A", 365), C::medium, "上次写入 365 天前"},
        {key("A", 200), C::medium, "上次写入 200 天前"},
        {key("A", 181), C::medium, "上次写入 181 天前"},
        {key("A", 180, 8), C::low, "近期仍有写入，可能仍在使用"},
        {key("A", 180, 9), C::medium, "上次写入 180 天前"},
        {key("A", 30, 3), C::low, "近期仍有写入，可能仍在使用"},
        {key("A", 30, 9), C::medium, "上次写入 30 天前"},
        {key("A", -3), C::low, "近期仍有写入，可能仍在使用"},  // clock skew: written "in the future"
    };
    for (const auto& c : cases) {
        ResidueItem item = RegistryResidueScanner::buildResidue("HKCU\\SOFTWARE\\A", c.info, RegView::v64, kNow);
        EXPECT_EQ(item.confidence, c.confidence) << c.reason;
        EXPECT_EQ(test::zh(item.reason), c.reason);
    }
}

TEST(RegistryResidueGrading, ItemCarriesPathEstimateAndEvidence) {
    const auto info = key("Acme", 10, 2, 3);
    // Made with the formatter for local dates, so the expected text follows the time zone of the
    // machine running the test.
    const std::string date = formatLocalDate(kNow - 10 * 86'400'000LL);
    ResidueItem item = RegistryResidueScanner::buildResidue("HKCU\\SOFTWARE\\Acme", info, RegView::v64, kNow);
    EXPECT_EQ(item.id, "HKCU\\SOFTWARE\\Acme");
    EXPECT_EQ(item.name, "Acme");
    EXPECT_EQ(item.path, "HKCU\\SOFTWARE\\Acme");
    // Four UTF-16 units of name at 2 bytes, two subkeys at 64 and three values at 64 add up to
    // 328.
    EXPECT_EQ(item.size, 8 + 128 + 192);
    EXPECT_EQ(item.kind, ResidueKind::registryKey);
    EXPECT_EQ(item.confidence, ResidueConfidence::low);
    EXPECT_EQ(test::zh(item.reason), "近期仍有写入，可能仍在使用");
    EXPECT_EQ(test::zh(item.evidence), (std::vector<std::string>{"未匹配到任何已安装程序的 Publisher / DisplayName",
                                                                 "子键 2 个，值 3 个", "LastWriteTime: " + date}));

    // 32-bit keys say so; the estimate counts UTF-16 units (an emoji is two).
    ResidueItem wow = RegistryResidueScanner::buildResidue("HKLM\\SOFTWARE\\Wow6432Node\\软件😀", key("软件😀", 10),
                                                           RegView::v32, kNow);
    // The two Chinese characters take one unit each and the emoji two, so 4 units at 2 bytes;
    // there are no subkeys or values to add.
    EXPECT_EQ(wow.size, 2 * 4);
    EXPECT_EQ(test::zh(wow.evidence.back()), "视图：32-bit (Wow6432Node)");
}

TEST(RegistryResidueGrading, ExcludesSystemAndDriverVendorKeysInAnyCase) {
    for (const char* name : {"Microsoft", "CLASSES", "Wow6432Node", "Realtek Semiconductor Corp.", "khronos group"}) {
        EXPECT_TRUE(RegistryResidueScanner::isExcluded(name)) << name;
    }
    // Whole names are compared: a name that merely begins with an excluded one, or shares its
    // first word, is still scanned.
    for (const char* name : {"Acme", "MicrosoftCorp", "Realtek Audio"}) {
        EXPECT_FALSE(RegistryResidueScanner::isExcluded(name)) << name;
    }
}

}  // namespace
}  // namespace kelvane
