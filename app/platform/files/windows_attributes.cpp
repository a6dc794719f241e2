#include "platform/files/windows_attributes.h"

#include <limits>

namespace kelvane::platform {
namespace {

// The values of <windows.h>, which only *_win32.cpp files include.
constexpr std::uint32_t kDirectory = 0x00000010;
constexpr std::uint32_t kDevice = 0x00000040;
constexpr std::uint32_t kReparsePoint = 0x00000400;
constexpr std::uint32_t kOffline = 0x00001000;
constexpr std::uint32_t kRecallOnOpen = 0x00040000;
constexpr std::uint32_t kRecallOnDataAccess = 0x00400000;
constexpr std::uint32_t kNameSurrogateBit = 0x20000000;  // IsReparseTagNameSurrogate

}  // namespace

EntryType windowsEntryType(std::uint32_t attributes, std::uint32_t reparseTag) {
    if ((attributes & kReparsePoint) && (reparseTag == 0 || (reparseTag & kNameSurrogateBit))) {
        return EntryType::link;
    }
    if (attributes & kDirectory) return EntryType::directory;
    if (attributes & kDevice) return EntryType::other;
    return EntryType::file;
}

bool windowsContentOffline(std::uint32_t attributes) {
    return (attributes & (kOffline | kRecallOnOpen | kRecallOnDataAccess)) != 0;
}

std::int64_t windowsTimeToUnixNs(std::int64_t ticks) {
    constexpr std::int64_t k1601To1970 = 116444736000000000;  // in 100 ns steps
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
    // A zeroed or damaged stamp (before 1677 or after 2262) is held at the
    // edge of what nanoseconds since 1970 can say, not wrapped round.
    if (ticks < std::numeric_limits<std::int64_t>::min() + k1601To1970 || ticks - k1601To1970 < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (ticks - k1601To1970 > kLimit) return std::numeric_limits<std::int64_t>::max();
    return (ticks - k1601To1970) * 100;
}

}  // namespace kelvane::platform
