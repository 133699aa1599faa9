#include "cogcalc/analysis/min_angle.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace cogcalc {

namespace {

struct Swept {
    double along; // coordinate on the sweep axis, >= 0
    Eigen::Vector3d d;
};

double Chord2(const Eigen::Vector3d& a, const Eigen::Vector3d& b, double sign) {
    return (a - sign * b).squaredNorm();
}

// The angle of two unit directions of lines, from the cross and dot products,
// which stay accurate for angles near 0 and near 90 degrees alike.
double LineAngleDeg(const Eigen::Vector3d& a, const Eigen::Vector3d& b) {
    return std::atan2(a.cross(b).norm(), std::fabs(a.dot(b))) * (180.0 / std::numbers::pi);
}

} // namespace

double MinAngleDeg(std::span<const Eigen::Vector3d> unitDirections) {
    // Oblique to the coordinate axes and planes, along which measured
    // directions (vertical lines, lines in a horizontal plane) tend to gather.
    const Eigen::Vector3d axis = Eigen::Vector3d(0.6103, 0.5379, 0.5830).normalized();

    // Sorted as (along, index) pairs, which move faster than whole entries.
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(unitDirections.size());
    for (std::size_t i = 0; i < unitDirections.size(); ++i)
        order.emplace_back(std::fabs(unitDirections[i].dot(axis)), i);
    std::sort(order.begin(), order.end());
    std::vector<Swept> swept;
    swept.reserve(order.size());
    for (const auto& [along, i] : order) {
        const Eigen::Vector3d& d = unitDirections[i];
        swept.push_back({along, d.dot(axis) >= 0 ? d : Eigen::Vector3d(-d)});
    }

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
