/*
 * Walks the direct subkeys of SOFTWARE in three registry places and hands each one that passes
 * every filter to the callback as a graded residue item. scan picks the root and view, _scanRoot
 * filters by name, installed publishers, size and own data, and buildResidue turns a survivor into
 * evidence, confidence and an estimated size. Nothing is kept between calls, and the current time
 * is passed into buildResidue, so its age grading depends only on its arguments.
 */
#include "data/scanners/registry_residue_scanner.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/utils/ascii_text.h"
#include "core/utils/grouped_number.h"
#include "core/utils/local_time.h"
#include "core/utils/logger.h"
#include "core/utils/utf16_text.h"
#include "data/policy/own_data.h"
#include "data/repositories/installed_program_index.h"

namespace kelvane {
namespace {
using platform::RegRoot;
using platform::RegView;

constexpr const char* kTag = "RegistryResidue";
constexpr std::int64_t kMsPerDay = 86'400'000;

// Operating-system, shell and driver-vendor keys every machine has.
constexpr std::array<std::string_view, 20> kExcluded = {
    "microsoft",
    "windows",
    "classes",
    "clients",
    "registeredapplications",
    "policies",
    "wow6432node",
    "intel",
    "amd",
    "nvidia corporation",
    "nvidia",
    "realtek",
    "realtek semiconductor corp.",
    "khronos",
    "khronos group",
    "odbc",
    "openssl",
    "rapport",
    "thinpoint",
    "wow6432",
};

}  // namespace

void RegistryResidueScanner::scan(const InstalledProgramIndex& index, const OnItem& onItem, std::stop_token stop) {
    // HKCU appears once because its Software key is shared by the 32-bit and 64-bit views; reading
    // both would report the same keys twice.
    const std::pair<RegRoot, RegView> sources[] = {
        {RegRoot::hklm, RegView::v64}, {RegRoot::hklm, RegView::v32}, {RegRoot::hkcu, RegView::v64}};
    for (auto [root, view] : sources) {
        if (stop.stop_requested()) return;
        _scanRoot(root, view, index, onItem, stop);
    }
}

void RegistryResidueScanner::_scanRoot(RegRoot root, RegView view, const InstalledProgramIndex& index,
                                       const OnItem& onItem, std::stop_token stop) {
    // The key closes when it goes out of scope: at the end, on stop, on a throw.
    auto software = platform::RegKey::open(root, "SOFTWARE", view);
    // Gives up this root only; scan goes on with the next one.
    if (!software) {
        AppLogger::debug("cannot open SOFTWARE for " + platform::toString(root) + "(" + platform::toString(view) + ")",
                         kTag);
        return;
    }
    // The same name can exist in both machine views. Acme from the 32-bit view is given as
    // HKLM\SOFTWARE\Wow6432Node\Acme, so its path differs from that of a 64-bit Acme.
    const bool wow = root == RegRoot::hklm && view == RegView::v32;
    for (const auto& info : software->enumSubKeys()) {
        if (stop.stop_requested()) return;
        if (isExcluded(info.name)) continue;
        if (index.matchesPublisherKey(info.name)) continue;
        if (info.subKeyCount > kMaxSubKeys || info.valueCount > kMaxValues) continue;
        std::string path = wow ? "HKLM\\SOFTWARE\\Wow6432Node\\" + info.name : software->path() + "\\" + info.name;
        if (OwnData::holdsKey(path)) continue;
        onItem(buildResidue(path, info, view, currentTimeMs()));
    }
}

bool RegistryResidueScanner::isExcluded(std::string_view name) {
    // The table is all lower case and must stay so, or an entry would never match. The whole name
    // is compared: "Intel" is excluded, "Intel Tools" is not.
    std::string lower = toLowerAscii(name);
    return std::find(kExcluded.begin(), kExcluded.end(), lower) != kExcluded.end();
}

ResidueItem RegistryResidueScanner::buildResidue(const std::string& path, const platform::RegSubKeyInfo& info,
                                                 RegView view, std::int64_t nowMs) {
    const std::int64_t writtenMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(info.lastWriteTime.time_since_epoch()).count();
    std::vector<Message> evidence = {
        {"residue.evidence.no-program-key"},
        {"residue.evidence.key-contents",
         {{"keys", groupedNumber(info.subKeyCount)}, {"values", groupedNumber(info.valueCount)}}},
        {"residue.evidence.last-write", {{"date", formatLocalDate(writtenMs)}}},
    };
    if (view == RegView::v32) evidence.push_back({"residue.evidence.wow64"});

    // Whole days only: 365 days and 23 hours count as 365, which is not yet above the limit for
    // high. A write time later than nowMs gives zero or a negative number and is treated as
    // recent.
    const std::int64_t days = (nowMs - writtenMs) / kMsPerDay;
    ResidueConfidence confidence = ResidueConfidence::medium;
    Message reason;
    if (days > 365) {
        confidence = ResidueConfidence::high;
        reason = {"residue.reason.key-old", {{"n", groupedNumber(days)}}};
    } else if (days <= 180 && info.subKeyCount <= 8) {
        // Both conditions are needed: at 100 days, 8 subkeys give low but 9 stay at medium.
        confidence = ResidueConfidence::low;
        reason = {"residue.reason.key-recent"};
    } else {
        reason = {"residue.reason.key-age", {{"n", groupedNumber(days)}}};
    }

    const auto nameUnits = static_cast<std::int64_t>(utf8ToUtf16(info.name).size());
    // An estimate from the counts, not a measurement: "Acme" with 2 subkeys and 3 values gives 8 +
    // 128 + 192 = 328.
    const std::int64_t size = 2 * nameUnits + 64 * info.subKeyCount + 64 * info.valueCount;
    return ResidueItem{path, info.name, path, size, ResidueKind::registryKey, confidence, reason, std::move(evidence)};
}

}  // namespace kelvane
