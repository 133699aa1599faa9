/*
 * Runs the computation as a chain of small functions without shared state: ComputeDirectionCosines
 * parses the points, passes each step's stored result to the next and reports to the view in two
 * stages.
 */
#include "dircos/core/direction_cosines.h"

#include "common/numbers/format_general.h"
#include "common/numbers/parse_decimal.h"

namespace dircos {

using common::Double;
using common::Extended;
using common::Sqrt;

Points ParsePoints(const InputTexts& texts, std::string_view separator) {
    // Braced initialisation runs in order, so the first bad text is the one named.
    auto parse = [&](int i) { return Double(common::ParseDecimal(texts[i], separator)); };
    return Points{
        {parse(0), parse(1), parse(2)},
        {parse(3), parse(4), parse(5)},
        {parse(6), parse(7), parse(8)},
    };
}

Vector3 Direction(const Vector3& p1, const Vector3& p2) {
    Vector3 d;
    d.x = p2.x - p1.x;
    d.y = p2.y - p1.y;
    d.z = p2.z - p1.z;
    return d;
}

Cosines DirectionCosines(const Vector3& d) {
    Cosines c;
    // The length stays inside the expression, so it is not rounded to a double before the
    // division. For d = (1,2,2) it is 3, and alpha is 1/3.
    c.alpha = d.x / Sqrt((d.x * d.x + d.y * d.y) + d.z * d.z);
    c.beta = d.y / Sqrt((d.x * d.x + d.y * d.y) + d.z * d.z);
    c.gamma = d.z / Sqrt((d.x * d.x + d.y * d.y) + d.z * d.z);
    return c;
}

Double PerpendicularMultiple(const Vector3& d, const Vector3& q) {
    // For d = (1,2,3) and Q = (2,4,6) this is -28/14 = -2, and t d + Q is then the zero vector: Q
    // lies on the line.
    return -((d.x * q.x + d.y * q.y) + d.z * q.z) / ((d.x * d.x + d.y * d.y) + d.z * d.z);
}

Vector3 PerpendicularPart(Double t, const Vector3& d, const Vector3& q) {
    Vector3 r;
    r.x = t * d.x + q.x;
    r.y = t * d.y + q.y;
    r.z = t * d.z + q.z;
    return r;
}

Double Length(const Vector3& r) {
    return Sqrt((r.x * r.x + r.y * r.y) + r.z * r.z);
}

void ComputeDirectionCosines(const InputTexts& texts, std::string_view separator,
                             CosinesView& view) {
    const Points points = ParsePoints(texts, separator);
    const Vector3 d = Direction(points.p1, points.p2);
    const Cosines c = DirectionCosines(d);
    view.ShowCosines(common::FormatGeneral(c.alpha.value(), separator),
                     common::FormatGeneral(c.beta.value(), separator),
                     common::FormatGeneral(c.gamma.value(), separator));

    // d.d is the divisor here; a zero d has already raised in DirectionCosines, so this step is
    // not reached with one.
    const Double t = PerpendicularMultiple(d, points.q);
    const Vector3 r = PerpendicularPart(t, d, points.q);
    const Double distance = Length(r);
    view.ShowDistance(common::FormatGeneral(distance.value(), separator));
}

} // namespace dircos
