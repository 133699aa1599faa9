#include "cogcalc/analysis/min_angle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace cogcalc {

namespace {

// Oblique to the coordinate axes and planes, along which measured directions
// (vertical lines, lines in a horizontal plane) tend to gather.
constexpr Vector3 kSweepAxis = {0.6103, 0.5379, 0.5830}; // normalised before use

struct Swept {
    double along; // coordinate on the sweep axis, >= 0
    Vector3 d;
};

double Dot(const Vector3& a, const Vector3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Chord2(const Vector3& a, const Vector3& b, double sign) {
    const double x = a[0] - sign * b[0], y = a[1] - sign * b[1], z = a[2] - sign * b[2];
    return x * x + y * y + z * z;
}

// The angle of two unit directions of lines, from the cross and dot products,
// which stay accurate for angles near 0 and near 90 degrees alike.
double LineAngleDeg(const Vector3& a, const Vector3& b) {
    const double cx = a[1] * b[2] - a[2] * b[1];
    const double cy = a[2] * b[0] - a[0] * b[2];
    const double cz = a[0] * b[1] - a[1] * b[0];
    const double sine = std::sqrt(cx * cx + cy * cy + cz * cz);
    return std::atan2(sine, std::fabs(Dot(a, b))) * (180.0 / std::numbers::pi);
}

} // namespace

double MinAngleDeg(std::span<const Vector3> unitDirections) {
    const double axisLength = std::sqrt(Dot(kSweepAxis, kSweepAxis));
    const Vector3 axis = {kSweepAxis[0] / axisLength, kSweepAxis[1] / axisLength,
                          kSweepAxis[2] / axisLength};

    std::vector<Swept> swept;
    swept.reserve(unitDirections.size());
    for (const Vector3& d : unitDirections) {
        const double along = Dot(d, axis);
        if (along >= 0)
            swept.push_back({along, d});
        else
            swept.push_back({-along, {-d[0], -d[1], -d[2]}});
    }
    std::sort(swept.begin(), swept.end(),
              [](const Swept& p, const Swept& q) { return p.along < q.along; });

    // In the hemisphere, |along_j - along_i| bounds the chord |d_i - d_j| from
    // below and along_i + along_j bounds |d_i + d_j|; both exceed the latter
    // difference, so once it reaches the best chord no later j can do better.
    double best2 = std::numeric_limits<double>::infinity();
    std::size_t bestI = 0, bestJ = 1;
    for (std::size_t i = 0; i < swept.size(); ++i) {
        for (std::size_t j = i + 1; j < swept.size(); ++j) {
            const double gap = swept[j].along - swept[i].along;
            if (gap * gap >= best2)
                break;
            const double c2 =
                std::min(Chord2(swept[i].d, swept[j].d, 1.0), Chord2(swept[i].d, swept[j].d, -1.0));
            if (c2 < best2) {
                best2 = c2;
                bestI = i;
                bestJ = j;
            }
        }
    }
    return LineAngleDeg(swept[bestI].d, swept[bestJ].d);
}

} // namespace cogcalc
