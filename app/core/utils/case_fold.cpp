#include "core/utils/case_fold.h"

#include "core/utils/utf16_text.h"

namespace kelvane {
namespace {

// Upper-case letters that fold to the next code point (pairs laid out
// upper, lower, upper, lower ... with the upper one on `parity`).
struct AlternatingRange {
    char32_t first;
    char32_t last;
    unsigned parity;  // 0: even code points are upper case, 1: odd ones
};

// Bounds are inclusive. The parity changes between ranges because single code points in the gaps
// shift the pairs; U+0130 and U+0131, the Turkish forms, lie in such a gap and stay unfolded.
constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F, 0}, {0x0132, 0x0137, 0}, {0x0139, 0x0148, 1}, {0x014A, 0x0177, 0},
    {0x0179, 0x017E, 1}, {0x03D8, 0x03EF, 0}, {0x0460, 0x0481, 0}, {0x048A, 0x04BF, 0},
    {0x04C1, 0x04CE, 1}, {0x04D0, 0x052F, 0}, {0x1E00, 0x1E95, 0}, {0x1EA0, 0x1EFF, 0},
};

// Upper-case blocks that fold by a fixed offset.
struct OffsetRange {
    char32_t first;
    char32_t last;
    char32_t offset;
};

constexpr OffsetRange kOffsets[] = {
    {0x0041, 0x005A, 32}, {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48}, {0xFF21, 0xFF3A, 32},
};

struct Single {
    char32_t from;
    char32_t to;
};

constexpr Single kSingles[] = {
    {0x00B5, 0x03BC},                                      // micro sign -> Greek mu
    {0x0178, 0x00FF},                                      // Y with diaeresis
    {0x017F, 0x0073},                                      // long s
    {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x03C2, 0x03C3},  // final sigma
    {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03D5, 0x03C6}, {0x03D6, 0x03C0}, {0x03F0, 0x03BA},
    {0x03F1, 0x03C1}, {0x03F5, 0x03B5}, {0x04C0, 0x04CF}, {0x1E9B, 0x1E61},
};

// No code point is covered by more than one table, so their order does not affect the result. A
// new range has to keep that true, or the earlier table will hide the later one.
char32_t foldCodePoint(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    for (const auto& r : kOffsets) {
        if (c >= r.first && c <= r.last) return c + r.offset;
    }
    for (const auto& r : kAlternating) {
        // In the range with parity 1, U+0139 is odd and becomes U+013A, while U+013A is already
        // lower case and stays.
        if (c >= r.first && c <= r.last) return (c & 1u) == r.parity ? c + 1 : c;
    }
    for (const auto& s : kSingles) {
        if (c == s.from) return s.to;
    }
    return c;
}

// Length of the well-formed UTF-8 sequence at `text[i]` and its code point;
// 0 when the bytes there are not one.
std::size_t decode(std::string_view text, std::size_t i, char32_t& c) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return 0;
    c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string simpleCaseFold(std::string_view utf8) {
    std::string out;
    // No mapping needs more bytes than its source, so this is enough. Long s shrinks from two
    // bytes to one, so positions in the result need not match the input.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::size_t length = decode(utf8, i, c);
        if (length == 0) {
            // Skipping just one byte lets decoding pick up again at the next valid character.
            out += utf8[i++];
            continue;
        }
        appendUtf8(foldCodePoint(c), out);
        i += length;
    }
    return out;
}

}  // namespace kelvane
