// The coordinates a computation was made from, as the text of the results
// log's coordinates section: two lines per suspension used, point A (the
// window's row "Bod č. 1") as "bod 1" and point B ("Bod č. 2") as "bod 2",
// joined by LF with none after the last line.
//
//   Zaveseni 1, bod 1 = (0; 0; 0)
//   Zaveseni 1, bod 2 = (0; 0; 1)
//   Zaveseni 2, bod 1 = (0; 4; 0)
//   Zaveseni 2, bod 2 = (1; 4; 0.5)
//
// The numbers are the stored doubles of the snapshot through FormatGeneral,
// so the text tells what was computed, not what the fields hold by now.
#pragma once

#include "cogcalc/core/measurement_snapshot.h"

#include <string>
#include <string_view>

namespace cogcalc {

std::string SuspensionCoordinatesText(const MeasurementSnapshot& snapshot,
                                      std::string_view separator);

} // namespace cogcalc
