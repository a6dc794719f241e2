#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace kelvane::test {

// Installs `registry` as the process-wide one for the scope's lifetime.
class ScopedRegistry {
public:
    explicit ScopedRegistry(std::shared_ptr<platform::Registry> registry)
        : _previous(platform::setRegistry(std::move(registry))) {}
    ~ScopedRegistry() { platform::setRegistry(std::move(_previous)); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    std::shared_ptr<platform::Registry> _previous;
};

// A private key of the installed registry (real under Wine, in-memory on
// Linux), below HKCU\Software or HKLM\SOFTWARE unless `parent` names another
// key, removed from both views with everything below it when the test ends.
// Relative paths are below it.
class RegistrySandbox {
public:
    explicit RegistrySandbox(platform::RegRoot root, std::string parent = {});
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    platform::RegRoot root() const { return _root; }
    // e.g. Software\KelvaneTest-123-0, or with `relative` appended.
    std::string subPath(std::string_view relative = {}) const;

    void createKey(std::string_view relative, platform::RegView view = platform::RegView::v64);
    void setRaw(std::string_view relative, const std::string& name, std::uint32_t type,
                const std::vector<std::uint8_t>& data, platform::RegView view = platform::RegView::v64);
    // REG_SZ (or `type`) with its terminating NUL, as RegSetValueExW stores it.
    void setString(std::string_view relative, const std::string& name, const std::string& text,
                   std::uint32_t type = platform::reg::kTypeSz, platform::RegView view = platform::RegView::v64);
    void setDword(std::string_view relative, const std::string& name, std::uint32_t value,
                  platform::RegView view = platform::RegView::v64);

private:
    platform::RegRoot _root;
    std::string _parent;
    std::string _subPath;
};

// UTF-16LE bytes of `text`, with no terminating NUL.
std::vector<std::uint8_t> utf16Bytes(std::string_view text);

}  // namespace kelvane::test
