/*
 * Checks the reading of a single table line, from its raw text to six values and the texts shown
 * in the window. SeparatorOf first decides from the content what stands between the fields, and
 * ReadTableLine splits by that answer, so a wrong separator would spoil every count after it.
 * ReadTableLine does not throw on bad fields but reports their positions. Rewriting a field's
 * decimal mark for the window and recognising comment lines are separate functions, checked on
 * their own.
 */
#include "cogcalc/cli/table_line.h"

#include <gtest/gtest.h>

#include <string>

namespace cogcalc {
namespace {

// How one line reads: the separator its content gives, its fields, numbers
// and first failing fields.
struct LineCase {
    const char* name;
    std::string line;
    FieldSeparator separator;
    // All fields count, even beyond six. A number out of range still counts as a number: "1 2
    // 1E400 4 x 6" has five, and only x is missing.
    int fields, numbers;
    // Position of the first field that is no number, counted from 1; 0 means there is none.
    int noNumber;
    // An empty field has no text to show, so noNumber and not this text tells whether a field
    // failed.
    std::string noNumberText;
    // Also counted from 1, with 0 for none, and independent of noNumber: 1E400 and x in one line
    // give 3 and 5.
    int outOfRange;
};

// The comma is the hard case. A semicolon in the line settles the separator and leaves commas as
// decimal marks. Otherwise a word such as "1,5" or "125,5" reads as one number and the separator
// is Blanks. A word that cannot be one number with a decimal comma makes it Comma: "1.5,2" has a
// point as well, and "1,5,2,3,4,5,6" has several commas and so gives seven fields.
const LineCase kLines[] = {
    {"Blanks", "1 2 3 4 5 6", FieldSeparator::Blanks, 6, 6, 0, "", 0},
    {"TabsAndBlanks", "1\t2 \t3\t4\t5\t6", FieldSeparator::Blanks, 6, 6, 0, "", 0},
    {"Commas", "1.5,2,3,4,5,6", FieldSeparator::Comma, 6, 6, 0, "", 0},
    {"CommasAndBlanks", "1.5, 2, 3, 4, 5, 6", FieldSeparator::Comma, 6, 6, 0, "", 0},
    {"Semicolons", "1,5;2;3;4;5;6", FieldSeparator::Semicolon, 6, 6, 0, "", 0},
    {"DecimalCommasBetweenBlanks", "1,5 2,5 3,5 4,5 5,5 6,5", FieldSeparator::Blanks, 6, 6, 0, "",
     0},
    // "1," would read as a number, but its comma stands before no digit.
    {"CommaAndBlankAfterEachNumber", "1, 2, 3, 4, 5, 6", FieldSeparator::Comma, 6, 6, 0, "", 0},
    {"DecimalCommaBeforeATypo", "1,5 2 3 4 5 x", FieldSeparator::Blanks, 6, 5, 6, "x", 0},
    {"PointAndCommaInOneWord", "1.5,2 3 4 5 6 7", FieldSeparator::Comma, 2, 1, 2, "2 3 4 5 6 7", 0},
    {"FiveCommaSeparated", "1.5,2,3,4,5", FieldSeparator::Comma, 5, 5, 0, "", 0},
    {"SevenCommaSeparated", "1.5,2,3,4,5,6,7", FieldSeparator::Comma, 7, 7, 0, "", 0},
    {"DecimalCommaInACommaTable", "1,5,2,3,4,5,6", FieldSeparator::Comma, 7, 7, 0, "", 0},
    {"TrailingSeparator", "1,2,3,4,5,6,", FieldSeparator::Comma, 7, 6, 7, "", 0},
    {"EmptyField", "1;;3;4;5;6", FieldSeparator::Semicolon, 6, 5, 2, "", 0},
    {"CommentAfterTheNumbers", "1 2 3 4 5 6 # probe", FieldSeparator::Blanks, 8, 6, 7, "#", 0},
    {"Typo", "1 2 3 4 5 6x", FieldSeparator::Blanks, 6, 5, 6, "6x", 0},
    {"NotANumber", "1 2 NaN 4 5 6", FieldSeparator::Blanks, 6, 5, 3, "NaN", 0},
    {"TwoDecimalMarks", "1;2;3.5.1;4;5;6", FieldSeparator::Semicolon, 6, 5, 3, "3.5.1", 0},
    {"OutOfRangeBeforeNoNumber", "1 2 1E400 4 x 6", FieldSeparator::Blanks, 6, 5, 5, "x", 3},
    {"Header", "Ax Ay Az Bx By Bz", FieldSeparator::Blanks, 6, 0, 1, "Ax", 0},
    {"HeaderWithCommas", "A.x,A.y,A.z,B.x,B.y,B.z", FieldSeparator::Comma, 6, 0, 1, "A.x", 0},
    {"OneNumber", "125", FieldSeparator::Blanks, 1, 1, 0, "", 0},
    {"OneNumberWithADecimalComma", "125,5", FieldSeparator::Blanks, 1, 1, 0, "", 0},
    {"LabelWithANumber", "Bod 1", FieldSeparator::Blanks, 2, 1, 1, "Bod", 0},
};

class TableLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TableLineTest, ReadsItsFields) {
    const LineCase& c = GetParam();
    const FieldSeparator separator = SeparatorOf(c.line);
    EXPECT_EQ(separator, c.separator);
    // Splits by the separator just found, not the expected one, so the two functions are checked
    // as they work together.
    const TableLine read = ReadTableLine(c.line, separator);
    EXPECT_EQ(read.fields, c.fields);
    EXPECT_EQ(read.numbers, c.numbers);
    EXPECT_EQ(read.noNumber, c.noNumber);
    EXPECT_EQ(read.noNumberText, c.noNumberText);
    EXPECT_EQ(read.outOfRange, c.outOfRange);
}

INSTANTIATE_TEST_SUITE_P(Lines, TableLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableLine, ValuesAreThoseOfTheWindowsConversion) {
    // Both decimal marks may occur in one line when semicolons stand between the fields; blanks
    // around a field are dropped.
    const TableLine read = ReadTableLine(" 1,5 ;-2.25; 3 ;4;5;6e1", FieldSeparator::Semicolon);
    EXPECT_EQ(read.values, (std::array<double, 6>{1.5, -2.25, 3, 4, 5, 60}));
    EXPECT_EQ(read.texts[0], "1,5");
    EXPECT_EQ(read.texts[2], "3");
    // A field out of range keeps its text and no value.
    const TableLine far = ReadTableLine("1E400 2 3 4 5 6", FieldSeparator::Blanks);
    EXPECT_EQ(far.outOfRange, 1);
    // A typed 0 gives the same value, so a caller has to look at outOfRange before using it.
    EXPECT_EQ(far.values[0], 0);
    EXPECT_EQ(far.texts[0], "1E400");
}

// Fields become number texts of the window with its separator, whatever
// decimal mark the table used; with commas between the fields only "." is one.
TEST(TableLine, WindowTextsTakeTheWindowsSeparator) {
    // The third separator is two bytes long, so the result may be longer than the field. A field
    // without a decimal mark, such as 6e1, comes back unchanged.
    for (const char* separator : {".", ",", "\xD9\xAB"}) {
        const std::string s = separator;
        EXPECT_EQ(WindowText("1,5", FieldSeparator::Semicolon, separator), "1" + s + "5");
        EXPECT_EQ(WindowText("-2.25", FieldSeparator::Blanks, separator), "-2" + s + "25");
        EXPECT_EQ(WindowText("6e1", FieldSeparator::Blanks, separator), "6e1");
        EXPECT_EQ(WindowText("1.5", FieldSeparator::Comma, separator), "1" + s + "5");
    }
}

// Only a # that comes first, after any blanks, makes a comment, even with six numbers behind it.
// After a number it is an ordinary field, which is why "1 2 3 4 5 6 # probe" has eight fields.
TEST(TableLine, CommentsAndBlankLines) {
    for (const char* line : {"", "   ", "\t", "# x", "  # 1 2 3 4 5 6", "#"})
        EXPECT_TRUE(IsCommentOrBlank(line)) << line;
    for (const char* line : {"1 # x", "x", "1 2 3 4 5 6"})
        EXPECT_FALSE(IsCommentOrBlank(line)) << line;
}

} // namespace
} // namespace cogcalc
