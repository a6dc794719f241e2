/*
 * Holds what the hashers of both systems can share: a one-by-one fallback for groups of files, the
 * hexadecimal text of a digest, and times clamped to 64 bits.
 */
#include "platform/hashing/file_hasher.h"

#include <limits>

namespace kelvane::platform {

std::vector<FileDigest> FileHasher::sha1OfAlike(const std::vector<std::string>& paths, std::stop_token stop) {
    std::vector<FileDigest> digests;
    digests.reserve(paths.size());
    for (const auto& path : paths) digests.push_back(sha1(path, stop));
    return digests;
}

std::string toLowerHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(count * 2, '0');
    for (std::size_t i = 0; i < count; ++i) {
        // The high half of the byte comes first, so 0x0a gives "0a" and keeps its leading zero.
        hex[2 * i] = kDigits[bytes[i] >> 4];
        hex[2 * i + 1] = kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

std::int64_t unixNs(std::int64_t seconds, std::int64_t nanoseconds) {
    constexpr std::int64_t kPerSecond = 1000000000;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Tested by division, since the product itself could overflow: with 0 nanoseconds, 9223372036
    // seconds still fits and 9223372037 gives kMax.
    if (seconds > (kMax - nanoseconds) / kPerSecond) return kMax;
    if (seconds < (std::numeric_limits<std::int64_t>::min() + kPerSecond) / kPerSecond) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return seconds * kPerSecond + nanoseconds;
}

}  // namespace kelvane::platform
