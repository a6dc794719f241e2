#include "core/utils/display_width.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/console_progress.h"
#include "cli/text_table.h"

namespace kelvane {
namespace {

TEST(DisplayWidth, CountsTerminalCells) {
    const struct {
        const char* text;
        std::size_t cells;
    } cases[] = {
        {"", 0},
        {"report.pdf", 10},
        {"报告.pdf", 8},
        {"ａｂ", 4},          // fullwidth Latin
        {"한글", 4},          // Hangul syllables
        {"カタカナ", 8},      // kana
        {"e\u0301", 1},       // e and a combining acute
        {"a\u200Bb", 2},      // zero-width space
        {"\u2014\u2026", 2},  // the help's dash and ellipsis are narrow
        {"\u3000", 2},        // ideographic space
        {"\U0001F600", 2},    // emoji
        {"\U00020BB7", 2},    // CJK Extension B, outside the BMP
        {"\xE4\xB8", 2},      // a cut-off sequence: each byte a cell
        {"\xFF", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(displayWidth(c.text), c.cells) << c.text;
}

TEST(DisplayWidth, FitNeverCutsACharacterNorLeavesItsMarksBehind) {
    EXPECT_EQ(fitToWidth("报告.pdf", 3), "报");
    EXPECT_EQ(fitToWidth("报告.pdf", 4), "报告");
    EXPECT_EQ(fitToWidth("cafe\u0301s", 4), "cafe\u0301");
    EXPECT_EQ(fitToWidth("abc", 10), "abc");
    EXPECT_EQ(ConsoleProgress::fit("0.1s  large: 2 found, D:\\资料\\报告.pdf", 26), "0.1s  large: 2 found, D:\\");
    EXPECT_EQ(ConsoleProgress::fit("0.1s  large: 2 found, D:\\资料\\报告.pdf", 27), "0.1s  large: 2 found, D:\\资");
}

// Chinese names in every column but the last: the columns after them still
// start where the English rows' do.
TEST(TextTable, ColumnsLineUpWithWideAndCombiningCharacters) {
    TextTable table({TextTable::Align::right, TextTable::Align::left, TextTable::Align::left});
    table.addRow({"大小", "修改时间", "路径"});
    table.addRow({"1.00 GB", "Cafe\u0301", "D:\\资料\\报告.pdf"});
    table.addRow({"12 B", "资料", "x"});
    std::ostringstream out;
    table.print(out);
    EXPECT_EQ(out.str(),
              "     大小  修改时间  路径\n"
              "  1.00 GB  Cafe\u0301      D:\\资料\\报告.pdf\n"
              "     12 B  资料      x\n");
}

}  // namespace
}  // namespace kelvane
