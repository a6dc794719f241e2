#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/registry/registry.h"

namespace kelvane::test {

// The registry the startup tests write to: the real one under Wine, where the
// Run keys are the system's own, and a fresh in-memory one elsewhere.
std::shared_ptr<platform::Registry> startupTestRegistry();

// Values written into the real Run and RunOnce keys for one test, named with
// a prefix no one else uses, and deleted again (in the view they were written
// to) when the fixture goes.
class RunValues {
public:
    RunValues();
    ~RunValues();
    RunValues(const RunValues&) = delete;
    RunValues& operator=(const RunValues&) = delete;

    // e.g. "KelvaneTest-123-0-"; every value name starts with it.
    const std::string& prefix() const { return _prefix; }

    // Writes prefix + `name`; returns the full value name.
    std::string setString(platform::RegRoot root, const std::string& subKey, const std::string& name,
                          const std::string& text, std::uint32_t type = platform::reg::kTypeSz,
                          platform::RegView view = platform::RegView::v64);
    std::string setDword(platform::RegRoot root, const std::string& subKey, const std::string& name,
                         std::uint32_t value);
    // The value's text in that view, or "<missing>".
    static std::string read(platform::RegRoot root, const std::string& subKey, const std::string& fullName,
                            platform::RegView view = platform::RegView::v64);

private:
    std::string setRaw(platform::RegRoot root, const std::string& subKey, const std::string& name, std::uint32_t type,
                       const std::vector<std::uint8_t>& data, platform::RegView view);

    std::string _prefix;
    std::vector<std::tuple<platform::RegRoot, std::string, platform::RegView, std::string>> _written;
};

}  // namespace kelvane::test
