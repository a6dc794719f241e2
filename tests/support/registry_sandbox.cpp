/*
 * Gives a test its own uniquely named registry key and takes it away again with everything written
 * below it. The constructor picks the name and creates the key; the setters turn text or numbers
 * into bytes and meet in setRaw(), which creates the target key as needed before it writes.
 * Nothing here keeps a registry: every call asks for the installed one, so the registry in place
 * at construction must still be in place at destruction.
 */
#include "support/registry_sandbox.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "core/utils/utf16_text.h"

namespace kelvane::test {
using platform::Registry;
using platform::RegView;
namespace reg = platform::reg;

namespace {

// Throws on any code but success, so a returned handle is open; the caller owns it and must close
// it.
Registry::Handle create(platform::RegRoot root, const std::string& path, RegView view) {
    Registry::Handle handle = 0;
    long rc =
        platform::registry()->createKey(reg::rootHandle(root), path, reg::kAllAccess | reg::viewFlag(view), handle);
    if (rc != reg::kSuccess) {
        throw std::runtime_error("cannot create test key " + path + " rc=" + std::to_string(rc));
    }
    return handle;
}

}  // namespace

RegistrySandbox::RegistrySandbox(platform::RegRoot root, std::string parent) : _root(root), _parent(std::move(parent)) {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 1'000'000'007;
    if (_parent.empty()) _parent = root == platform::RegRoot::hklm ? "SOFTWARE" : "Software";
    // The counter keeps two sandboxes of one process apart even when the clock gives both the same
    // stamp.
    _subPath = _parent + "\\KelvaneTest-" + std::to_string(stamp) + "-" + std::to_string(counter++);
    platform::registry()->closeKey(create(_root, _subPath, RegView::v64));
}

RegistrySandbox::~RegistrySandbox() {
    auto registry = platform::registry();
    // The constructor creates the key in the 64-bit view only, but createKey() and the setters can
    // add it to the 32-bit one, so both are cleared.
    for (RegView view : {RegView::v64, RegView::v32}) {
        Registry::Handle parent = 0;
        // The extra 1 skips the backslash: a parent of "Software" has 8 characters, so the name
        // starts at index 9.
        std::string name = _subPath.substr(_parent.size() + 1);
        if (registry->openKey(reg::rootHandle(_root), _parent, reg::kAllAccess | reg::viewFlag(view), parent) ==
            reg::kSuccess) {
            registry->deleteTree(parent, name);
            registry->closeKey(parent);
        }
    }
}

std::string RegistrySandbox::subPath(std::string_view relative) const {
    if (relative.empty()) return _subPath;
    return _subPath + "\\" + std::string(relative);
}

void RegistrySandbox::createKey(std::string_view relative, RegView view) {
    platform::registry()->closeKey(create(_root, subPath(relative), view));
}

void RegistrySandbox::setRaw(std::string_view relative, const std::string& name, std::uint32_t type,
                             const std::vector<std::uint8_t>& data, RegView view) {
    auto registry = platform::registry();
    Registry::Handle key = create(_root, subPath(relative), view);
    long rc = registry->setValue(key, name, type, data.data(), static_cast<std::uint32_t>(data.size()));
    // Closed before the result is judged, so the throw below leaks no handle.
    registry->closeKey(key);
    if (rc != reg::kSuccess) throw std::runtime_error("cannot set test value " + name);
}

void RegistrySandbox::setString(std::string_view relative, const std::string& name, const std::string& text,
                                std::uint32_t type, RegView view) {
    auto data = utf16Bytes(text);
    // Two zero bytes make one UTF-16 NUL: "A" is stored as 41 00 00 00.
    data.push_back(0);
    data.push_back(0);
    setRaw(relative, name, type, data, view);
}

void RegistrySandbox::setDword(std::string_view relative, const std::string& name, std::uint32_t value, RegView view) {
    // Lowest byte first, whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
    setRaw(relative, name, reg::kTypeDword,
           {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)},
           view);
}

std::vector<std::uint8_t> utf16Bytes(std::string_view text) {
    std::string bytes;
    appendUtf16LeBytes(utf8ToUtf16(text), bytes);
    return {bytes.begin(), bytes.end()};
}

}  // namespace kelvane::test
