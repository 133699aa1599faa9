#include "measurement.h"

#include "common/parse_decimal.h"

namespace calc {

const SuspensionLine& MeasurementSet::Suspension(int number) const {
    static const SuspensionLine zeroLine{};
    if (number < 1 || number > kSuspensionSlots)
        return zeroLine;
    return suspensions[number - 1];
}

bool IsValidCount(int count) {
    return count >= 2 && count <= kSuspensionSlots;
}

int GatheredSuspensions(int count) {
    return IsValidCount(count) ? count : 2;
}

MeasurementSet GatherMeasurements(const CoordinateTexts& fields, int count,
                                  std::string_view separator) {
    MeasurementSet set;
    set.count = count;
    const int rows = GatheredSuspensions(count);
    for (int k = 0; k < rows; ++k) {
        const std::string* text = &fields[k * kFieldsPerSuspension];
        SuspensionLine& line = set.suspensions[k];
        // Each statement converts one field, so the fields go strictly left to right.
        line.A.x = ParseDecimal(text[0], separator);
        line.A.y = ParseDecimal(text[1], separator);
        line.A.z = ParseDecimal(text[2], separator);
        line.B.x = ParseDecimal(text[3], separator);
        line.B.y = ParseDecimal(text[4], separator);
        line.B.z = ParseDecimal(text[5], separator);
    }
    return set;
}

} // namespace calc
