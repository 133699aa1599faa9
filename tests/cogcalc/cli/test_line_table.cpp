/*
 * Checks how lines of text are recognised as a table and then turned into rows of six number
 * texts. DetectTable looks at the content and gives a layout, the field separator and the index of
 * the first row, or nothing for a coordinate file. ReadTable then needs that layout together with
 * the same lines, because the index points into them. A bad row after the first is not detection's
 * concern: it surfaces as a TableError while reading.
 */
#include "cogcalc/cli/line_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cogcalc {
namespace {

using Lines = std::vector<std::string>;

// What the content says a file is: a table (with its separator and first
// row) or a coordinate file.
struct DetectCase {
    const char* name;
    Lines lines;
    bool table;
    // Compared only when a table is expected; the other cases leave it at {}.
    FieldSeparator separator;
    // Zero-based index into lines that counts comments, blank lines and the header too: 4 in
    // CommentsAndHeader, whose numbers stand in the fifth line.
    std::size_t firstRow;
};

// One line of text may precede the numbers as a header, but not two. The separator comes from the
// first row of numbers, not from the header: commas above "1;2;3;4;5;6" still give Semicolon.
// Exactly six numbers are needed, so five or seven make no table.
const DetectCase kDetect[] = {
    {"Blanks", {"1 2 3 4 5 6"}, true, FieldSeparator::Blanks, 0},
    {"TabsAndBlanks", {"1\t2 \t3\t4\t5\t6"}, true, FieldSeparator::Blanks, 0},
    {"Commas", {"1.5,2,3,4,5,6"}, true, FieldSeparator::Comma, 0},
    {"CommasAndBlanks", {"1.5, 2, 3, 4, 5, 6"}, true, FieldSeparator::Comma, 0},
    {"Semicolons", {"1,5;2;3;4;5;6"}, true, FieldSeparator::Semicolon, 0},
    {"DecimalCommasBetweenBlanks", {"1,5 2,5 3,5 4,5 5,5 6,5"}, true, FieldSeparator::Blanks, 0},
    {"CommentsAndHeader",
     {"# measured 2026-12-20", "", "Ax Ay Az Bx By Bz", "# row 1", "1 2 3 4 5 6"},
     true,
     FieldSeparator::Blanks,
     4},
    {"HeaderWithItsOwnSeparator",
     {"A.x,A.y,A.z,B.x,B.y,B.z", "1;2;3;4;5;6"},
     true,
     FieldSeparator::Semicolon,
     1},
    {"WindowFile", {"1", "125", "40", "310", "2", "127"}, false, {}, 0},
    {"WindowFileWithEmptyFirstLine", {"", "125", "40", "310"}, false, {}, 0},
    {"WindowFileWithTextLabels", {"Bod 1", "125", "40", "310"}, false, {}, 0},
    {"FiveNumbers", {"1 2 3 4 5"}, false, {}, 0},
    {"SevenNumbers", {"1 2 3 4 5 6 7"}, false, {}, 0},
    {"TwoHeaders", {"x", "y", "1 2 3 4 5 6"}, false, {}, 0},
    // Not a header: a mistyped row is not dropped without a word.
    {"MistypedFirstRow", {"1 2 3 4 5 6x", "1 2 3 4 5 6", "2 3 4 5 6 7"}, false, {}, 0},
    {"Empty", {}, false, {}, 0},
    {"OnlyComments", {"# nothing", "#"}, false, {}, 0},
};

class DetectTableTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTableTest, TellsTablesFromCoordinateFiles) {
    const DetectCase& c = GetParam();
    const std::optional<TableLayout> layout = DetectTable(c.lines, ",");
    ASSERT_EQ(layout.has_value(), c.table);
    if (layout) {
        EXPECT_EQ(layout->separator, c.separator);
        EXPECT_EQ(layout->firstRow, c.firstRow);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DetectTableTest, ::testing::ValuesIn(kDetect),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields become number texts of the window with its separator, whatever
// decimal mark the table used.
TEST(ReadTable, GivesNumberTextsWithTheWindowsSeparator) {
    const Lines lines = {"# comment", "1,5;-2.25; 3 ;4;5;6e1", "", "7;8;9;10;11;12,5"};
    const std::optional<TableLayout> layout = DetectTable(lines, ".");
    ASSERT_TRUE(layout);
    // One layout serves all three separators, since it describes the table and not the window. The
    // last separator is two bytes long, so the decimal mark cannot be swapped as a single char.
    for (const char* separator : {".", ",", "\xD9\xAB"}) {
        const std::vector<TableRow> rows = ReadTable(lines, *layout, separator);
        ASSERT_EQ(rows.size(), 2u);
        const std::string s = separator;
        EXPECT_EQ(rows[0].lineNumber, 2);
        EXPECT_EQ(rows[0].texts, (std::array<std::string, 6>{"1" + s + "5", "-2" + s + "25", "3",
                                                             "4", "5", "6e1"}));
        // The fields keep the decimal mark the table used, while the texts above take the
        // window's; both lose the blanks around them, as " 3 " shows.
        EXPECT_EQ(rows[0].fields,
                  (std::array<std::string, 6>{"1,5", "-2.25", "3", "4", "5", "6e1"}));
        EXPECT_EQ(rows[1].lineNumber, 4);
        EXPECT_EQ(rows[1].texts[5], "12" + s + "5");
    }
}

// With commas between the fields only "." is a decimal mark.
TEST(ReadTable, CommaSeparatedFieldsKeepTheirPoints) {
    const Lines lines = {"1.5,2,3,4,5,6"};
    const std::vector<TableRow> rows = ReadTable(lines, *DetectTable(lines, ","), ",");
    EXPECT_EQ(rows[0].texts[0], "1,5");
    EXPECT_EQ(rows[0].texts[1], "2");
}

TEST(ReadTable, ARowWithoutSixFieldsNamesItsLine) {
    // Detection is satisfied by the header and the first full row, so the short third line is met
    // only by ReadTable.
    const Lines lines = {"x y z", "1 2 3 4 5 6", "1 2 3 4 5"};
    try {
        ReadTable(lines, *DetectTable(lines, "."), ".");
        // Reached only if ReadTable returned without throwing.
        FAIL() << "accepted";
    } catch (const TableError& e) {
        EXPECT_EQ(e.lineNumber(), 3);
        EXPECT_STREQ(e.what(), "Řádek tabulky nemá šest čísel, ale 5.");
    }
}

} // namespace
} // namespace cogcalc
