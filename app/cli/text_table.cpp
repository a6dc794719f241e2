/*
 * Lays out rows of UTF-8 text in aligned columns for the console. Rows are collected first, since
 * a column's width is known only once all of them have been measured at printing.
 */
#include "cli/text_table.h"

#include <algorithm>
#include <ostream>

namespace kelvane {
namespace {

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

TextTable::TextTable(std::vector<Align> columns) : _columns(std::move(columns)) {}

void TextTable::addRow(std::vector<std::string> cells) {
    // Short rows gain empty cells and surplus cells are dropped, so print can index widths and
    // alignments by cell.
    cells.resize(_columns.size());
    _rows.push_back(std::move(cells));
}

std::size_t TextTable::displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length. For C3 A9 that is 2: C3 & 1F is 3, and (3 << 6) | 29
        // makes E9, one column wide.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += isWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

void TextTable::print(std::ostream& out) const {
    std::vector<std::size_t> widths(_columns.size(), 0);
    for (const auto& row : _rows)
        for (std::size_t c = 0; c + 1 < row.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
    for (const auto& row : _rows) {
        std::string line = "  ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            bool last = c + 1 == row.size();
            // The last column is never measured and its width stays 0, so subtracting there would
            // wrap around.
            std::string pad(last ? 0 : widths[c] - displayWidth(row[c]), ' ');
            if (c) line += "  ";
            line += _columns[c] == Align::right ? pad + row[c] : last ? row[c] : row[c] + pad;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

}  // namespace kelvane
