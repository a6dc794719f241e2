#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace kelvane::test {

// Passes every call to another registry and records it ("closeKey",
// "deleteTree Foo", ...); can make enumerations fail part-way, which a real
// registry does only under contention.
class RecordingRegistry final : public platform::Registry {
public:
    explicit RecordingRegistry(std::shared_ptr<platform::Registry> inner) : _inner(std::move(inner)) {}

    // Grows until the test clears it, and has no lock, so calls must not come from several threads
    // at once.
    std::vector<std::string> calls;
    // enumKey / enumValue answer `rc` from `index` on.
    void failEnumerationAt(std::uint32_t index, long rc) {
        // A later call replaces the earlier setting; both enumerations share it.
        _failIndex = index;
        _failCode = rc;
    }

    long openKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) override;
    long closeKey(Handle key) override;
    long queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override;
    long enumKey(Handle key, std::uint32_t index, std::string& name, std::uint64_t* lastWrite) override;
    long queryInfoKey(Handle key, std::uint32_t* subKeys, std::uint32_t* values, std::uint64_t* lastWrite) override;
    long enumValue(Handle key, std::uint32_t index, std::string& name, std::uint32_t& type) override;
    long deleteTree(Handle key, const std::string& name) override;
    long deleteValue(Handle key, const std::string& name) override;
    long createKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) override;
    long setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;

private:
    std::shared_ptr<platform::Registry> _inner;
    // The highest possible index, so no realistic enumeration fails unless a test asks for it.
    std::uint32_t _failIndex = UINT32_MAX;
    long _failCode = 0;
};

}  // namespace kelvane::test
