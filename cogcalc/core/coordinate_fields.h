// The thirty coordinate fields of the measurement window as texts, in the
// order in which they are converted and loaded: suspension 1 point A x, y, z,
// point B x, y, z, then suspension 2, and so on up to suspension 5. Index i
// is the field Edit(i+1) for i < 24 and Edit(i+2) from i = 24 on: the file
// name field Edit25 is not a coordinate.
#pragma once

#include <array>
#include <string>

namespace cogcalc {

inline constexpr int kSuspensionSlots = 5;
inline constexpr int kFieldsPerSuspension = 6;
inline constexpr int kCoordinateFieldCount = kSuspensionSlots * kFieldsPerSuspension;

using CoordinateTexts = std::array<std::string, kCoordinateFieldCount>;

// The number in the object name "EditN" of coordinate field index i.
constexpr int CoordinateFieldEditNumber(int index) {
    return index < 24 ? index + 1 : index + 2;
}

} // namespace cogcalc
