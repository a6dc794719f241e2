#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvane::fuzz {

// Silences the diagnostic log: refusals are expected by the million here and
// must not flood syslog.
void quietLog();

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run the way libFuzzer records as a crash, with the reason.
[[noreturn]] void fail(const char* what);

}  // namespace kelvane::fuzz
