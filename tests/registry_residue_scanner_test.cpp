/*
 * Runs the whole residue scan over an in-memory registry. makeKey fills it, an
 * InstalledProgramIndex says which names belong to installed programs, and scan hands each
 * leftover key to a callback. ScopedRegistry has to come first in a test, because makeKey takes
 * the registry from platform::registry() and scan is not given one.
 */
#include "data/scanners/registry_residue_scanner.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/registry/in_memory_registry.h"
#include "data/repositories/installed_program_index.h"
#include "support/log_capture.h"
#include "support/registry_sandbox.h"
#include "support/words.h"

namespace kelvane {
namespace {
using platform::RegRoot;
using platform::RegView;
namespace reg = platform::reg;

// Creates the key with its missing parents, then the given number of subkeys and DWORD values,
// which lets a test place a key exactly at a size limit. A failed ASSERT only leaves this helper;
// the calling test goes on.
void makeKey(RegRoot root, const std::string& path, RegView view, int subKeys = 0, int values = 0) {
    auto registry = platform::registry();
    platform::Registry::Handle key = 0;
    ASSERT_EQ(registry->createKey(reg::rootHandle(root), path, reg::kAllAccess | reg::viewFlag(view), key), 0);
    for (int i = 0; i < subKeys; ++i) {
        platform::Registry::Handle sub = 0;
        registry->createKey(key, "k" + std::to_string(i), reg::kAllAccess | reg::viewFlag(view), sub);
        registry->closeKey(sub);
    }
    // The number 1 as a little-endian DWORD.
    const std::uint8_t one[4] = {1, 0, 0, 0};
    for (int i = 0; i < values; ++i) registry->setValue(key, "v" + std::to_string(i), reg::kTypeDword, one, 4);
    registry->closeKey(key);
}

TEST(RegistryResidueScanner, WalksBothMachineViewsThenTheUserAndSkipsWhatIsClaimedOrBig) {
    test::ScopedRegistry scoped(std::make_shared<platform::InMemoryRegistry>());
    makeKey(RegRoot::hklm, "SOFTWARE\\Acme", RegView::v64, 2, 3);
    makeKey(RegRoot::hklm, "SOFTWARE\\Microsoft\\Windows", RegView::v64);
    makeKey(RegRoot::hklm, "SOFTWARE\\Foo Bar Software", RegView::v64);  // publisher "Foo Bar"
    // One subkey over the limit of 16. Many is one value over the limit of 64, and Edge has
    // exactly 16 and 64 and is still reported.
    makeKey(RegRoot::hklm, "SOFTWARE\\Big", RegView::v64, 17);
    makeKey(RegRoot::hklm, "SOFTWARE\\Many", RegView::v64, 0, 65);
    makeKey(RegRoot::hklm, "SOFTWARE\\Edge", RegView::v64, 16, 64);
    makeKey(RegRoot::hklm, "SOFTWARE\\Dual", RegView::v64);
    // The same name in the other view is a different key, so Dual has to be reported twice, under
    // two paths.
    makeKey(RegRoot::hklm, "SOFTWARE\\Dual", RegView::v32);
    makeKey(RegRoot::hklm, "SOFTWARE\\Old32", RegView::v32);
    makeKey(RegRoot::hkcu, "SOFTWARE\\CLASSES", RegView::v64);
    makeKey(RegRoot::hkcu, "SOFTWARE\\UserTool", RegView::v64);
    InstalledProgram fooBar;
    // The name matches none of the keys, so only the publisher can claim "Foo Bar Software".
    fooBar.name = "Widget";
    fooBar.publisher = "Foo Bar";
    InstalledProgramIndex index({fooBar});

    RegistryResidueScanner scanner;
    std::vector<ResidueItem> items;
    scanner.scan(index, [&](const ResidueItem& item) { items.push_back(item); });

    std::vector<std::string> paths;
    for (const auto& item : items) paths.push_back(item.path);
    // Keys come in name order within a view, not in the order they were created: Dual precedes
    // Edge. The 32-bit items carry Wow6432Node in their path, which keeps the ids of the two Dual
    // keys apart.
    EXPECT_EQ(paths, (std::vector<std::string>{"HKLM\\SOFTWARE\\Acme", "HKLM\\SOFTWARE\\Dual", "HKLM\\SOFTWARE\\Edge",
                                               "HKLM\\SOFTWARE\\Wow6432Node\\Dual",
                                               "HKLM\\SOFTWARE\\Wow6432Node\\Old32", "HKCU\\SOFTWARE\\UserTool"}));
    EXPECT_EQ(items[0].size, 328);
    EXPECT_EQ(items[0].id, items[0].path);
    EXPECT_EQ(items[0].evidence.size(), 3u);
    EXPECT_EQ(test::zh(items[3].evidence.back()), "视图：32-bit (Wow6432Node)");
}

TEST(RegistryResidueScanner, StopsAtTheNextItem) {
    test::ScopedRegistry scoped(std::make_shared<platform::InMemoryRegistry>());
    for (const char* name : {"SOFTWARE\\A", "SOFTWARE\\B"}) makeKey(RegRoot::hkcu, name, RegView::v64);
    std::stop_source stop;
    int seen = 0;
    RegistryResidueScanner().scan(
        InstalledProgramIndex({}),
        [&](const ResidueItem&) {
            ++seen;
            // The stop is requested from inside the callback for the first key, so scan has to
            // look at the token again before it reports the second.
            stop.request_stop();
        },
        stop.get_token());
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace kelvane
