// The registry contract of reg_key_test.cpp, run on the real registry. The
// tests create their keys below HKCU\Software and HKLM\SOFTWARE (both views)
// and remove them again.
#include "data/platform/registry.h"
#include "support/registry_contract.h"

namespace kelvane {
namespace {

using test::RegKeyContract;

INSTANTIATE_TEST_SUITE_P(Windows, RegKeyContract,
                         ::testing::Values(test::RegistryBackend{"Windows",
                                                                 platform::makeSystemRegistry}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelvane
