/*
 * Measures UTF-8 text in terminal cells and cuts it to a number of columns. Both displayWidth and
 * fitToWidth walk the text with decode, which yields a code point and the bytes it used, and ask
 * codePointWidth for its cells. That in turn searches two constant range tables through inRanges.
 * There is no changing state, so calls do not affect one another.
 */
#include "core/utils/display_width.h"

#include <algorithm>
#include <iterator>

namespace kelvane {
namespace {

// Both ends are inclusive; a single code point has first equal to last.
struct Range {
    char32_t first, last;
};

// Unicode 15 East Asian Width W and F, merged into runs; unassigned code
// points inside a CJK block count as wide, as terminals draw them.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F260, 0x1F265}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393},
    {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567},
    {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5},
    {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC},
    {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945},
    {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Marks drawn on the character before them, and characters drawn as nothing.
constexpr Range kZero[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

// Binary search, so a table must be sorted by first and its ranges must not overlap. In kWide,
// 0x2320 lands on the range 0x231A to 0x231B, the last one starting at or before it, and fails
// because it lies past the end.
template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t c) {
    auto it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                               [](char32_t value, const Range& r) { return value < r.first; });
    // A code point below the first range has no predecessor to look at.
    return it != std::begin(ranges) && c <= std::prev(it)->last;
}

// One UTF-8 sequence from `text` at `i`: its code point and length. A lead
// or continuation byte out of place stands alone, as U+FFFD.
char32_t decode(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh and a valid character there is not lost.
            length = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

}  // namespace

int codePointWidth(char32_t c) {
    // Neither table reaches below 0x300, so ASCII and Latin-1 text skips both searches.
    if (c < 0x300) return 1;
    // Zero width must be tested first: 0x302A and 0x3099 also lie inside ranges of kWide and would
    // otherwise count as two cells.
    if (inRanges(kZero, c)) return 0;
    return inRanges(kWide, c) ? 2 : 1;
}

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    // decode sets length to at least 1, even for malformed bytes, so the walk moves forward.
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) width += codePointWidth(decode(text, i, length));
    return width;
}

std::string_view fitToWidth(std::string_view text, std::size_t columns) {
    std::size_t width = 0, i = 0;
    for (std::size_t length = 0; i < text.size(); i += length) {
        const int w = codePointWidth(decode(text, i, length));
        // A wide character is not split: fitting "a中b" into 2 columns stops after "a" and leaves
        // one cell unused.
        if (width + w > columns) break;
        width += w;
    }
    // Marks that follow the last character that fits belong to it.
    for (std::size_t length = 0; i < text.size() && codePointWidth(decode(text, i, length)) == 0; i += length) {}
    // The result is a view into the caller's text and is valid only as long as that text.
    return text.substr(0, i);
}

}  // namespace kelvane
