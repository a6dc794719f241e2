/*
 * Turns raw bytes into hexadecimal text, two digits a byte with the high half first, so 0xA5
 * becomes "a5".
 */
#include "data/platform/file_hasher.h"

namespace kelvane::platform {

std::string toLowerHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(count * 2, '0');
    for (std::size_t i = 0; i < count; ++i) {
        hex[2 * i] = kDigits[bytes[i] >> 4];
        hex[2 * i + 1] = kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace kelvane::platform
