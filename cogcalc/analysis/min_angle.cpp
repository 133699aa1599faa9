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

constexpr std::size_t kSortedAtOnce = 32;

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

// The (along, index) pairs of the directions in ascending order, as sorting
// them would give, but in linear time for spread directions: along lies in
// [0, 1] (to rounding), so the pairs are first dealt into as many equal
// slices of it as there are directions, in index order, and only each
// slice is sorted. along * slices never decreases as along grows, so the
// slices follow one another in order. A few directions are sorted at once.
std::vector<std::pair<double, std::size_t>> SortedAlong(std::span<const Eigen::Vector3d> directions,
                                                        const Eigen::Vector3d& axis) {
    const std::size_t n = directions.size();
    if (n <= kSortedAtOnce) {
        std::vector<std::pair<double, std::size_t>> order;
        order.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            order.emplace_back(std::fabs(directions[i].dot(axis)), i);
        std::sort(order.begin(), order.end());
        return order;
    }
    std::vector<double> along(n);
    std::vector<std::size_t> start(n + 1, 0);
    const auto slice = [n](double a) { return std::min(n - 1, std::size_t(a * double(n))); };
    for (std::size_t i = 0; i < n; ++i) {
        along[i] = std::fabs(directions[i].dot(axis));
        ++start[slice(along[i]) + 1];
    }
    for (std::size_t k = 1; k <= n; ++k)
        start[k] += start[k - 1];
    std::vector<std::pair<double, std::size_t>> order(n);
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        order[next[slice(along[i])]++] = {along[i], i};
    for (std::size_t k = 0; k < n; ++k)
        if (start[k + 1] - start[k] > 1)
            std::sort(order.begin() + std::ptrdiff_t(start[k]),
                      order.begin() + std::ptrdiff_t(start[k + 1]));
    return order;
}

} // namespace

double MinAngleDeg(std::span<const Eigen::Vector3d> unitDirections) {
    // Oblique to the coordinate axes and planes, along which measured
    // directions (vertical lines, lines in a horizontal plane) tend to gather.
    const Eigen::Vector3d axis = Eigen::Vector3d(0.6103, 0.5379, 0.5830).normalized();

    const std::vector<std::pair<double, std::size_t>> order = SortedAlong(unitDirections, axis);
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
