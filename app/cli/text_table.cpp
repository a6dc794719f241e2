/*
 * Collects rows and lays them out only in print, which measures every row before writing any,
 * since one wide cell sets the whole column's width.
 */
#include "cli/text_table.h"

#include <algorithm>
#include <ostream>

#include "core/utils/display_width.h"

namespace kelvane {

TextTable::TextTable(std::vector<Align> columns) : _columns(std::move(columns)) {}

void TextTable::addRow(std::vector<std::string> cells) {
    // print indexes widths and _columns by cell, so short rows gain empty cells and surplus cells
    // are dropped.
    cells.resize(_columns.size());
    _rows.push_back(std::move(cells));
}

void TextTable::print(std::ostream& out) const {
    std::vector<std::size_t> widths(_columns.size(), 0);
    for (const auto& row : _rows)
        for (std::size_t c = 0; c + 1 < row.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
    for (const auto& row : _rows) {
        std::string line = "  ";
        for (std::size_t c = 0; c < row.size(); ++c) {
            bool last = c + 1 == row.size();
            // The last column's width stays 0, so subtracting a non-empty cell's width there would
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
