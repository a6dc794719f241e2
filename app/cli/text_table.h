#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Columns for people reading a console: every column but the last is padded
// to its widest cell, so a long path or name at the end never pushes the
// others out of line. Widths count terminal cells (displayWidth): CJK
// characters take two, combining marks none.
class TextTable {
public:
    enum class Align { left, right };

    explicit TextTable(std::vector<Align> columns);

    void addRow(std::vector<std::string> cells);
    // Each row on its own line, two spaces before it and between columns.
    void print(std::ostream& out) const;

private:
    std::vector<Align> _columns;
    std::vector<std::vector<std::string>> _rows;
};

}  // namespace kelvane
