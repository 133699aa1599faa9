#include "common/numbers/decimal_separator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChooseDecimalSeparator, TakesASingleCharacterAndOtherwiseAFullStop) {
    const struct {
        std::string symbol;
        std::string expected;
    } table[] = {
        {",", ","},
        {".", "."},
        {"\xd9\xab", "\xd9\xab"},         // Arabic decimal separator, two bytes
        {"\xe2\x80\xa4", "\xe2\x80\xa4"}, // one dot leader, three bytes
        {"", "."},
        {",,", "."},
        {"ab", "."},
        {"\xd9", "."},     // a cut-off sequence
        {"\x80", "."},     // a continuation byte alone
        {"\xd9\xab,", "."} // two characters
    };
    for (const auto& row : table)
        EXPECT_EQ(common::ChooseDecimalSeparator(row.symbol), row.expected) << row.symbol;
}

TEST(DecimalSeparator, FollowsTheLastUpdate) {
    common::UpdateDecimalSeparator(",");
    EXPECT_EQ(common::DecimalSeparator(), ",");
    common::UpdateDecimalSeparator("long");
    EXPECT_EQ(common::DecimalSeparator(), ".");
}

} // namespace
