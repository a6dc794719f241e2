#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/platform/registry.h"
#include "support/registry_sandbox.h"

namespace kelvane::test {

struct RegistryBackend {
    std::string name;
    std::function<std::shared_ptr<platform::Registry>()> make;
};

inline std::string PrintToString(const RegistryBackend& backend) { return backend.name; }

// The behaviour every registry must show, written once: reg_key_test.cpp runs
// it on the in-memory registry, reg_key_win32_test.cpp on the real one.
class RegKeyContract : public ::testing::TestWithParam<RegistryBackend> {
protected:
    void SetUp() override { _scope.emplace(GetParam().make()); }
    void TearDown() override { _scope.reset(); }

private:
    std::optional<ScopedRegistry> _scope;
};

}  // namespace kelvane::test
