// The measured suspension lines of one compute action, converted from the
// coordinate texts of the measurement window.
//
// The count is the index of the suspension-count selector: 2 to 5 is the
// number of suspensions; -1 (nothing chosen), 0 and 1 (the blank items) are
// no valid count. Suspensions 1 and 2 are always converted, suspension k > 2
// only when the count is at least k:
//
//   count        texts converted (CoordinateTexts index)
//   -1, 0, 1, 2  0..11
//   3            0..17
//   5            0..29
//
// Conversion runs row by row, A.x A.y A.z B.x B.y B.z, through ParseDecimal;
// the first text that is no number ends it with EConvertError, a value beyond
// the double range with EOverflow. Every suspension not converted is zero.
#pragma once

#include "cogcalc/core/coordinate_fields.h"
#include "common/numbers/extended.h"

#include <array>
#include <string_view>

namespace cogcalc {

struct Point {
    common::Double x, y, z;
};

// The vertical line of one suspension, through its measured points A (the
// window's row "Bod č. 1") and B (the row "Bod č. 2"); its direction is B - A.
struct SuspensionLine {
    Point A, B;
};

struct MeasurementSet {
    std::array<SuspensionLine, kSuspensionSlots> suspensions{}; // suspension k at k - 1
    int count = -1;

    // Suspension 1 to 5. Any other number, such as the 0 of the one pair of
    // an invalid count, names no suspension and gives the zero line A = B = 0.
    const SuspensionLine& Suspension(int number) const;
};

bool IsValidCount(int count);

MeasurementSet GatherMeasurements(const CoordinateTexts& fields, int count,
                                  std::string_view separator);

} // namespace cogcalc
