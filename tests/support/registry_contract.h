#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/registry/registry.h"
#include "support/registry_sandbox.h"

namespace kelvane::test {

struct RegistryBackend {
    std::string name;
    std::function<std::shared_ptr<platform::Registry>()> make;
};

inline std::string PrintToString(const RegistryBackend& backend) { return backend.name; }

// Tests written once and run on every registry: the *_test.cpp files
// instantiate them on the in-memory registry, reg_key_win32_test.cpp on the
// real one.
class OnEachRegistry : public ::testing::TestWithParam<RegistryBackend> {
protected:
    void SetUp() override { _scope.emplace(GetParam().make()); }
    void TearDown() override { _scope.reset(); }

private:
    std::optional<ScopedRegistry> _scope;
};

// The behaviour every registry must show.
class RegKeyContract : public OnEachRegistry {};
// The inventory read from entries the test writes.
class InstalledProgramsOnRegistry : public OnEachRegistry {};

RegistryBackend inMemoryRegistryBackend();
inline std::string backendName(const ::testing::TestParamInfo<RegistryBackend>& info) { return info.param.name; }

}  // namespace kelvane::test
