// The registry tests written for every registry, run on the real one. They
// create their keys below HKCU\Software, HKLM\SOFTWARE (both views) and the
// Uninstall keys, and remove them again.
#include "platform/registry/registry.h"
#include "support/registry_contract.h"

namespace kelvane {
namespace {

using test::InstalledProgramsOnRegistry;
using test::RegKeyContract;

const test::RegistryBackend kWindows{"Windows", platform::makeSystemRegistry};

INSTANTIATE_TEST_SUITE_P(Windows, RegKeyContract, ::testing::Values(kWindows), test::backendName);
INSTANTIATE_TEST_SUITE_P(Windows, InstalledProgramsOnRegistry, ::testing::Values(kWindows), test::backendName);

}  // namespace
}  // namespace kelvane
