#include "cogcalc/core/centre_of_gravity.h"

namespace cogcalc {

Point CentreOfGravity(std::span<const PairSolution> solutions) {
    Point S; // starts at (0, 0, 0)
    for (const PairSolution& solution : solutions) {
        const Point& M = solution.M;
        S.x = S.x + M.x;
        S.y = S.y + M.y;
        S.z = S.z + M.z;
    }
    const int m = static_cast<int>(solutions.size());
    return {S.x / m, S.y / m, S.z / m};
}

common::Double Deviation(const Point& M, const Point& T) {
    return common::Sqrt(common::Sqr(M.x - T.x) + common::Sqr(M.y - T.y) + common::Sqr(M.z - T.z));
}

common::Double LineDistance(const SuspensionLine& line, const Point& T) {
    const Point& A = line.A;
    const Point& B = line.B;
    const Point d = {B.x - A.x, B.y - A.y, B.z - A.z};
    // d·X + G = 0 is the plane through T perpendicular to the line.
    const common::Double G = ((-T.x) * d.x - T.y * d.y) - T.z * d.z;
    const common::Double g =
        -(((d.x * A.x + d.y * A.y) + d.z * A.z) + G) / ((d.x * d.x + d.y * d.y) + d.z * d.z);
    // Where the line crosses that plane: the foot of the perpendicular from T.
    const Point F = {g * d.x + A.x, g * d.y + A.y, g * d.z + A.z};
    return common::Sqrt(common::Sqr(F.x - T.x) + common::Sqr(F.y - T.y) + common::Sqr(F.z - T.z));
}

} // namespace cogcalc
