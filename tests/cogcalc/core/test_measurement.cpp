/*
 * Checks how the texts of the entry fields become numbered suspension lines with two points each.
 * GatherMeasurements takes the texts, a count and a decimal separator, and gives a set whose lines
 * are looked up by number, starting at 1. Some tests give each field its own number to show where
 * it lands; others plant texts that are no number to show which fields are read, in what order,
 * and which failure is reported.
 */
#include "cogcalc/core/measurement.h"

#include "common/errors/exceptions.h"
#include "tests/cogcalc/core/solver_fixtures.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cogcalc {
namespace {

using common::testing::ExpectFailure;
using testing::Fields;

// Each field a different number, so a misplaced coordinate shows.
CoordinateTexts NumberedFields() {
    CoordinateTexts fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = std::to_string(i + 1);
    return fields;
}

// The text goes in unchanged, since the message is expected to quote it exactly as it was entered.
std::string Message(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

TEST(GatherMeasurements, PutsEachFieldIntoItsCoordinate) {
    const MeasurementSet set = GatherMeasurements(NumberedFields(), 5, ".");
    EXPECT_EQ(set.count, 5);
    for (int k = 1; k <= 5; ++k) {
        const SuspensionLine& line = set.Suspension(k);
        // Six fields belong to a suspension: for k = 3 the first is 13, so A is (13, 14, 15) and B
        // is (16, 17, 18).
        const double first = 6 * (k - 1) + 1;
        EXPECT_BITS_EQ(line.A.x.value(), first) << "suspension " << k;
        EXPECT_BITS_EQ(line.A.y.value(), first + 1);
        EXPECT_BITS_EQ(line.A.z.value(), first + 2);
        EXPECT_BITS_EQ(line.B.x.value(), first + 3);
        EXPECT_BITS_EQ(line.B.y.value(), first + 4);
        EXPECT_BITS_EQ(line.B.z.value(), first + 5);
    }
}

// The count handed in and the number of suspensions read for it. They differ below 2: counts -1, 0
// and 1 all read two suspensions.
struct CountCase {
    int count;
    int suspensionsRead;
};

class GatherByCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(GatherByCount, ReadsOnlyTheSuspensionsOfTheCount) {
    const auto [count, read] = GetParam();

    // Every field beyond those of the count holds text that is no number.
    CoordinateTexts fields = Fields({});
    // For three suspensions the fields 0 to 17 become numbers; reading field 18 would throw and
    // fail the test.
    for (int i = 0; i < 6 * read; ++i)
        fields[i] = "1";
    const MeasurementSet set = GatherMeasurements(fields, count, ".");
    // The set keeps the count as it was given, even -1, although two suspensions are read for it.
    EXPECT_EQ(set.count, count);

    // Suspensions above the count stay zero even when their fields hold numbers.
    const MeasurementSet all = GatherMeasurements(NumberedFields(), count, ".");
    for (int k = 1; k <= 5; ++k) {
        // With count 3, suspension 3 starts with 13 and suspension 4 must give 0 although its
        // first field holds 19.
        const double expected = k <= read ? 6 * (k - 1) + 1 : 0;
        EXPECT_BITS_EQ(all.Suspension(k).A.x.value(), expected) << "suspension " << k;
        if (k > read) {
            EXPECT_BITS_EQ(all.Suspension(k).B.z.value(), 0.0) << "suspension " << k;
        }
    }

    // The last field of the count is read.
    fields[6 * read - 1] = "last";
    // A plain copy for the lambda to capture, because C++17 does not let a lambda capture a
    // structured binding.
    const int itemIndex = count;
    ExpectFailure<common::EConvertError>([&] { GatherMeasurements(fields, itemIndex, "."); },
                                         Message("last"));
}

INSTANTIATE_TEST_SUITE_P(Counts, GatherByCount,
                         ::testing::Values(CountCase{-1, 2}, CountCase{0, 2}, CountCase{1, 2},
                                           CountCase{2, 2}, CountCase{3, 3}, CountCase{4, 4},
                                           CountCase{5, 5}),
                         [](const auto& info) {
                             // GoogleTest names may not hold a minus sign, so -1 becomes
                             // "count_minus1".
                             return "count" + std::string(info.param.count < 0 ? "_minus" : "") +
                                    std::to_string(std::abs(info.param.count));
                         });

TEST(GatherMeasurements, TheFirstBadTextInRowOrderEndsIt) {
    CoordinateTexts fields = NumberedFields();
    // Three bad texts at once, at indexes 3, 4 and 7. Index 3 comes first in reading order, so its
    // text must be the one in the message.
    fields[7] = "row 2";
    fields[3] = "row 1, B.x";
    fields[4] = "row 1, B.y";
    ExpectFailure<common::EConvertError>([&] { GatherMeasurements(fields, 2, "."); },
                                         Message("row 1, B.x"));

    // The message quotes the text as entered, spaces included.
    fields = NumberedFields();
    fields[2] = "  x ";
    ExpectFailure<common::EConvertError>([&] { GatherMeasurements(fields, 2, "."); },
                                         Message("  x "));
}

TEST(GatherMeasurements, AValueBeyondTheDoubleRangeOverflowsInItsTurn) {
    CoordinateTexts fields = NumberedFields();
    // The overflow at index 4 is met before the bad text at index 5. With the two swapped below,
    // the bad text wins, so range and syntax are judged field by field and not in separate passes.
    fields[4] = "1E400";
    fields[5] = "bad";
    ExpectFailure<common::EOverflow>([&] { GatherMeasurements(fields, 2, "."); },
                                     "Floating point overflow");

    fields[4] = "bad";
    fields[5] = "1E400";
    ExpectFailure<common::EConvertError>([&] { GatherMeasurements(fields, 2, "."); },
                                         Message("bad"));

    // Below the smallest double is no failure.
    fields = NumberedFields();
    // The value is too small for a double and becomes plain zero; the comparison by bits would
    // also notice a negative zero.
    fields[0] = "1E-400";
    EXPECT_BITS_EQ(GatherMeasurements(fields, 2, ".").Suspension(1).A.x.value(), 0.0);
}

TEST(GatherMeasurements, UsesTheGivenDecimalSeparator) {
    CoordinateTexts fields = NumberedFields();
    fields[0] = "0,5";
    fields[1] = "-2,25";
    const MeasurementSet set = GatherMeasurements(fields, 2, ",");
    EXPECT_BITS_EQ(set.Suspension(1).A.x.value(), 0.5);
    EXPECT_BITS_EQ(set.Suspension(1).A.y.value(), -2.25);

    // With a comma as separator the dot is not taken as a second choice: 1.5 is refused.
    fields[2] = "1.5";
    ExpectFailure<common::EConvertError>([&] { GatherMeasurements(fields, 2, ","); },
                                         Message("1.5"));
}

TEST(MeasurementSet, NumbersOutsideOneToFiveNameTheZeroLine) {
    const MeasurementSet set = GatherMeasurements(NumberedFields(), 5, ".");
    // All five lines are filled with numbers from 1 up, so a zero can only come from the lookup of
    // a number out of range, not from a line that was never read.
    for (int number : {0, 6, -1}) {
        const SuspensionLine& line = set.Suspension(number);
        EXPECT_BITS_EQ(line.A.x.value(), 0.0);
        EXPECT_BITS_EQ(line.B.z.value(), 0.0);
    }
}

} // namespace
} // namespace cogcalc
