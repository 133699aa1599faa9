/*
 * Checks how pasted text is cut into cells, with one case for each shape of input. Tabs,
 * semicolons and line breaks separate cells, CR LF counts as one break, and empty cells are kept
 * except at the end.
 */
#include "cogcalc/core/pasted_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

struct BlockCase {
    const char* name;
    std::string pasted;
    Cells cells;
};
// GoogleTest calls this to show a failing case; the name is easier to read than text full of tabs
// and line breaks.
void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitPastedBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SplitPastedBlockTest, GivesTheCellsInOrder) {
    EXPECT_EQ(cogcalc::SplitPastedBlock(GetParam().pasted), GetParam().cells);
}

// Empty cells inside keep their place, so the values after them do not move up. At the end they
// are dropped: "1\t2\t\r\n" gives 1 and 2, and a lone line break gives no cell.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SplitPastedBlockTest,
    ::testing::Values(
        BlockCase{"singleValue", "1,5", {"1,5"}},
        BlockCase{"singleValueWithBlanksKeepsThem", " 2 ", {" 2 "}},
        BlockCase{
            "spreadsheetRowsWithCrLf", "1\t2\t3\r\n4\t5\t6\r\n", {"1", "2", "3", "4", "5", "6"}},
        BlockCase{"semicolons", "1,5;-2;3E2", {"1,5", "-2", "3E2"}},
        BlockCase{"bareLineFeeds", "1\n2\n3", {"1", "2", "3"}},
        BlockCase{"loneCarriageReturns", "1\r2\r3\r", {"1", "2", "3"}},
        BlockCase{"mixedSeparators", "1;2\t3\n4\r\n5\r6", {"1", "2", "3", "4", "5", "6"}},
        BlockCase{"emptyCellInside", "1\t\t3", {"1", "", "3"}},
        BlockCase{"emptyLineInside", "1\n\n3", {"1", "", "3"}},
        BlockCase{"crLfCrLfIsOneEmptyRow", "1\r\n\r\n3", {"1", "", "3"}},
        BlockCase{"valueWithFinalLineBreak", "7\n", {"7"}},
        BlockCase{"emptyCellsAtTheEnd", "1\t2\t\r\n", {"1", "2"}},
        BlockCase{"emptyLeadingCellStays", "\t2", {"", "2"}},
        BlockCase{"onlyALineBreak", "\r\n", {}}, BlockCase{"empty", "", {}},
        BlockCase{"czechLettersAndSpacesStay", "a b\t\xC5\xBE", {"a b", "\xC5\xBE"}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

} // namespace
