/*
 * Lists the suspension lines of a snapshot as text, passing point A and then point B of each to
 * AppendPoint, which extends one shared string.
 */
#include "cogcalc/core/suspension_coordinates.h"

#include "common/numbers/format_general.h"

namespace cogcalc {
namespace {

void AppendPoint(std::string& text, int suspension, int point, const Point& p,
                 std::string_view separator) {
    using common::FormatGeneral;
    // The line feed is put before each line except the first, so none is left at the end.
    if (!text.empty())
        text += '\n';
    text += "Zaveseni " + FormatGeneral(suspension, separator) + ", bod " +
            FormatGeneral(point, separator) + " = (" + FormatGeneral(p.x.value(), separator) +
            "; " + FormatGeneral(p.y.value(), separator) + "; " +
            FormatGeneral(p.z.value(), separator) + ")";
}

} // namespace

std::string SuspensionCoordinatesText(const MeasurementSnapshot& snapshot,
                                      std::string_view separator) {
    std::string text;
    int k = 1;
    for (const SuspensionLine& line : snapshot.Lines()) {
        AppendPoint(text, k, 1, line.A, separator);
        AppendPoint(text, k, 2, line.B, separator);
        ++k;
    }
    return text;
}

} // namespace cogcalc
