/*
 * Writes marked values into registry keys that may be shared with the system, and removes just
 * those values later. Each write puts the fixture's prefix before the name and, once it has
 * succeeded, records root, key, view and full name; the destructor works through that record.
 * Values go to the installed registry, which startupTestRegistry() only makes: installing it is
 * the caller's part, and it must stay installed until the fixture has gone.
 */
#include "support/run_values.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/registry/in_memory_registry.h"
#include "platform/registry/reg_key.h"
#include "support/registry_sandbox.h"

namespace kelvane::test {
using platform::Registry;
using platform::RegRoot;
using platform::RegView;
namespace reg = platform::reg;

std::shared_ptr<Registry> startupTestRegistry() {
#ifdef _WIN32
    return platform::makeSystemRegistry();
#else
    return std::make_shared<platform::InMemoryRegistry>();
#endif
}

RunValues::RunValues() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 1'000'000'007;
    _prefix = "KelvaneTest-" + std::to_string(stamp) + "-" + std::to_string(counter++) + "-";
}

RunValues::~RunValues() {
    auto registry = platform::registry();
    // Only the values go. The keys stay, even one that setRaw() had to create, because others may
    // be using them; a key that no longer opens is passed over.
    for (const auto& [root, subKey, view, name] : _written) {
        Registry::Handle key = 0;
        if (registry->openKey(reg::rootHandle(root), subKey, reg::kAllAccess | reg::viewFlag(view), key) ==
            reg::kSuccess) {
            registry->deleteValue(key, name);
            registry->closeKey(key);
        }
    }
}

std::string RunValues::setRaw(RegRoot root, const std::string& subKey, const std::string& name, std::uint32_t type,
                              const std::vector<std::uint8_t>& data, RegView view) {
    auto registry = platform::registry();
    Registry::Handle key = 0;
    if (registry->createKey(reg::rootHandle(root), subKey, reg::kAllAccess | reg::viewFlag(view), key) !=
        reg::kSuccess) {
        throw std::runtime_error("cannot create " + subKey);
    }
    const std::string fullName = _prefix + name;
    long rc = registry->setValue(key, fullName, type, data.data(), static_cast<std::uint32_t>(data.size()));
    // Closed ahead of the check, so a failed write does not leave the handle open when it throws.
    registry->closeKey(key);
    if (rc != reg::kSuccess) throw std::runtime_error("cannot set " + fullName);
    // Recorded only after a successful write, and with the view, since the same path can hold
    // different values in the two views.
    _written.emplace_back(root, subKey, view, fullName);
    return fullName;
}

std::string RunValues::setString(RegRoot root, const std::string& subKey, const std::string& name,
                                 const std::string& text, std::uint32_t type, RegView view) {
    auto data = utf16Bytes(text);
    data.push_back(0);
    data.push_back(0);
    // The caller needs the returned name, because read() looks up the full name and adds no
    // prefix.
    return setRaw(root, subKey, name, type, data, view);
}

std::string RunValues::setDword(RegRoot root, const std::string& subKey, const std::string& name, std::uint32_t value) {
    return setRaw(root, subKey, name, reg::kTypeDword,
                  {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
                  RegView::v64);
}

std::string RunValues::read(RegRoot root, const std::string& subKey, const std::string& fullName, RegView view) {
    auto key = platform::RegKey::open(root, subKey, view);
    // A key that does not open and a value that yields no string give the same text, so a test
    // cannot tell the two apart by it.
    if (!key) return "<missing>";
    return key->readString(fullName).value_or("<missing>");
}

}  // namespace kelvane::test
