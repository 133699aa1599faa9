#include "cogcalc/core/measurement.h"

#include "common/numbers/parse_decimal.h"

namespace cogcalc {
namespace {

// How many suspensions are converted for a count: suspensions 1 and 2 always.
int GatheredSuspensions(int count) {
    return IsValidCount(count) ? count : 2;
}

} // namespace

const SuspensionLine& MeasurementSet::Suspension(int number) const {
    static const SuspensionLine zeroLine{};
    if (number < 1 || number > kSuspensionSlots)
        return zeroLine;
    return suspensions[number - 1];
}

bool IsValidCount(int count) {
    return count >= 2 && count <= kSuspensionSlots;
}

MeasurementSet GatherMeasurements(const CoordinateTexts& fields, int count,
                                  std::string_view separator) {
    MeasurementSet set;
    set.count = count;
    const int rows = GatheredSuspensions(count);
    for (int k = 0; k < rows; ++k) {
        const std::string* text = &fields[static_cast<std::size_t>(k) * kFieldsPerSuspension];
        SuspensionLine& line = set.suspensions[k];
        // Each statement converts one field, so the fields go strictly left to right.
        line.A.x = common::ParseDecimal(text[0], separator);
        line.A.y = common::ParseDecimal(text[1], separator);
        line.A.z = common::ParseDecimal(text[2], separator);
        line.B.x = common::ParseDecimal(text[3], separator);
        line.B.y = common::ParseDecimal(text[4], separator);
        line.B.z = common::ParseDecimal(text[5], separator);
    }
    return set;
}

} // namespace cogcalc
