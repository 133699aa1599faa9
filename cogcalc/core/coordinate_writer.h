// Saving the coordinates of a computed measurement as a coordinate file that
// ReadCoordinateFile (coordinate_reader.h) loads back into the same fields.
//
// One four-line record per measured point, suspension 1 point A, point B,
// suspension 2 point A, ...: the record's number, then x, y and z. Each
// coordinate is the shortest text that ParseDecimal reads back as the very
// same double, with the given separator (the locale's, as the fields use):
//
//   value     separator  text         value     separator  text
//   125       ","        "125"        -0.5      ","        "-0,5"
//   1e-7      "."        "1E-7"       1.5e300   "."        "1.5E300"
//   -0.0      "."        "-0"         0.1       ","        "0,1"
//
// so a field typed in that shortest form ("125", "-0,5") comes back as it
// was typed. The file is Windows-1250 with CR LF line ends, written through
// the text-file layer into a new file beside the target that takes its name
// only when complete: a failure (EInOutError) never leaves a half-written
// file under the name, and an existing file stays as it was.
#pragma once

#include "cogcalc/core/measurement_snapshot.h"

#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

std::string CoordinateText(double value, std::string_view separator);

// The lines of the file, without line ends: 4 per point, 8 per suspension.
std::vector<std::string> CoordinateFileLines(const MeasurementSnapshot& snapshot,
                                             std::string_view separator);

void WriteCoordinateFile(const std::string& fileName, const MeasurementSnapshot& snapshot,
                         std::string_view separator);

} // namespace cogcalc
