// Direction cosines of P2 - P1 and the distance of a point Q from the line
// through the origin with that direction.
//
// One click of the window runs the steps in this order; each stored value is
// a double, everything inside a step is extended precision:
//   1 parse x1 y1 z1, x2 y2 z2, qx qy qz     ParsePoints
//   2 d = P2 - P1                            Direction
//   3 cos = d / |d|, |d| recomputed per cos  DirectionCosines
//   4 show the three cosines
//   5 t = -(Q.d) / (d.d)                     PerpendicularMultiple
//   6 r = t d + Q                            PerpendicularPart
//   7 D = |r|, show D                        Length
//
//   P1         P2         Q          cosines                         D
//   (1,1,1)    (1,1,3)    (3,4,5)    0, 0, 1                         5
//   (1,0,0)    (1,1,0)    (1,0,0)    0, 1, 0                         1
//   (5,5,5)    (6,7,8)    (2,4,6)    ...                             0
//   (0,0,0)    (1,2,2)    ...        0.333333333333333, 0.666..67 x2
//
// D is measured from the line through the origin, not through P1: P1 only
// enters through d.
//
// Failures, each ending the computation where it happens:
//   a text that is no number  EConvertError for the first in parse order
//   P1 = P2                   EInvalidOp (0 / 0 in the first cosine)
//   a stored value beyond the double range  EOverflow (in step 2 before
//   anything is shown; in steps 5 to 7 after the cosines are shown)
#pragma once

#include "common/numbers/extended.h"

#include <array>
#include <string>
#include <string_view>

namespace dircos {

struct Vector3 {
    common::Double x, y, z;
};

struct Points {
    Vector3 p1, p2, q;
};

struct Cosines {
    common::Double alpha, beta, gamma;
};

// The input texts in parse order: P1 x y z, P2 x y z, Q x y z.
using InputTexts = std::array<std::string, 9>;

// Step 1: parses the nine texts one after the other; the first text that is
// no number raises EConvertError naming it.
Points ParsePoints(const InputTexts& texts, std::string_view separator);

// Step 2: d = P2 - P1.
Vector3 Direction(const Vector3& p1, const Vector3& p2);

// Step 3: each component of d over the length of d, the length computed anew
// for each quotient. A zero d is 0 / 0: EInvalidOp.
Cosines DirectionCosines(const Vector3& d);

// Step 5: t = -(Q.d) / (d.d), so that t d + Q is perpendicular to d.
common::Double PerpendicularMultiple(const Vector3& d, const Vector3& q);

// Step 6: r = t d + Q.
Vector3 PerpendicularPart(common::Double t, const Vector3& d, const Vector3& q);

// Step 7: |r|.
common::Double Length(const Vector3& r);

// What the computation changes on screen, in the order it does so.
class CosinesView {
  public:
    virtual ~CosinesView() = default;
    virtual void ShowCosines(const std::string& alpha, const std::string& beta,
                             const std::string& gamma) = 0;
    virtual void ShowDistance(const std::string& distance) = 0;
};

// The whole computation of one click. The view is told the cosines once all
// three are known, then the distance; a failure leaves what was not yet
// shown untouched.
void ComputeDirectionCosines(const InputTexts& texts, std::string_view separator,
                             CosinesView& view);

} // namespace dircos
