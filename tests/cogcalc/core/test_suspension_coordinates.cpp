/*
 * Checks the text that lists both points of each counted suspension, one point to a line, with the
 * decimal separator passed in. Each test starts from a snapshot filled with 99, overwrites the
 * slots up to its count and compares the whole text, so a wrong order, separator or stray line
 * feed fails.
 */
#include "cogcalc/core/suspension_coordinates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cogcalc::MeasurementSnapshot;
using cogcalc::Point;

// A snapshot of `count` suspensions; the slots above the count hold values
// that must not show.
MeasurementSnapshot Snapshot(int count) {
    MeasurementSnapshot snapshot;
    snapshot.count = count;
    for (auto& line : snapshot.suspensions)
        line = {{99, 99, 99}, {99, 99, 99}};
    return snapshot;
}

TEST(SuspensionCoordinatesText, TwoSuspensionsGiveFourLinesOfTheStoredDoubles) {
    MeasurementSnapshot snapshot = Snapshot(2);
    snapshot.suspensions[0] = {Point{0.1, -2.5, 0.0}, Point{1.0 / 3.0, 0.0, -0.0}};
    snapshot.suspensions[1] = {Point{1e20, 123456789012345.0, 1.5e-4},
                               Point{-1.2345e-5, 0x1p-1074, 2.0 / 3.0}};

    // Numbers carry at most 15 significant digits, so 2/3 ends in 7, and negative zero loses its
    // sign. 123456789012345 and 0.00015 are still written out, while 1e20 and -1.2345e-5 take an
    // exponent.
    EXPECT_EQ(cogcalc::SuspensionCoordinatesText(snapshot, ","),
              "Zaveseni 1, bod 1 = (0,1; -2,5; 0)\n"
              "Zaveseni 1, bod 2 = (0,333333333333333; 0; 0)\n"
              "Zaveseni 2, bod 1 = (1E20; 123456789012345; 0,00015)\n"
              "Zaveseni 2, bod 2 = (-1,2345E-5; 4,94065645841247E-324; 0,666666666666667)");
}

TEST(SuspensionCoordinatesText, FiveSuspensionsInOrderWithNoLineFeedAfterTheLast) {
    MeasurementSnapshot snapshot = Snapshot(5);
    for (int k = 0; k < 5; ++k)
        snapshot.suspensions[std::size_t(k)] = {Point{double(k), 0.5, 1.0},
                                                Point{double(k), 0.5, 2.0}};

    std::string expected;
    // Suspension k comes from slot k - 1, whose x is also k - 1: the third starts with "Zaveseni
    // 3, bod 1 = (2; 0.5; 1)".
    for (int k = 1; k <= 5; ++k) {
        const std::string x = std::to_string(k - 1);
        expected += "Zaveseni " + std::to_string(k) + ", bod 1 = (" + x + "; 0.5; 1)\n";
        expected += "Zaveseni " + std::to_string(k) + ", bod 2 = (" + x + "; 0.5; 2)";
        if (k < 5)
            expected += "\n";
    }
    EXPECT_EQ(cogcalc::SuspensionCoordinatesText(snapshot, "."), expected);
}

} // namespace
