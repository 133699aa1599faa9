#include "cogcalc/view/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace cogcalc {
namespace {

// Outside the area weighs most, then an overlap, then a crossed segment;
// the candidate's rank only breaks ties.
constexpr double kOutsideWeight = 1e9;
constexpr double kOverlapWeight = 1e6;
constexpr double kCrossingWeight = 1e3;

// The unit directions of the eight places, in the order they are tried.
constexpr std::array<std::array<double, 2>, 8> kDirections = {{
    {1, 0},
    {1, -1},
    {0, -1},
    {-1, -1},
    {-1, 0},
    {-1, 1},
    {0, 1},
    {1, 1},
}};

// The box beside the anchor in direction (dx, dy): its nearest edge or
// corner `gap` away from the anchor, centred on the axis otherwise.
Box2 BoxBeside(const Eigen::Vector2d& anchor, const Eigen::Vector2d& size, double dx, double dy,
               double gap) {
    const double cx = anchor.x() + dx * (gap + size.x() / 2);
    const double cy = anchor.y() + dy * (gap + size.y() / 2);
    const Eigen::Vector2d half = size / 2;
    return {Eigen::Vector2d(cx, cy) - half, Eigen::Vector2d(cx, cy) + half};
}

double OverlapArea(const Box2& a, const Box2& b) {
    if (!BoxesOverlap(a, b))
        return 0;
    return a.intersection(b).volume();
}

// How much of the box lies outside the area, as an area.
double OutsideArea(const Box2& box, const Box2& area) {
    if (area.isEmpty())
        return 0;
    const Box2 inside = box.intersection(area);
    return box.volume() - (inside.isEmpty() ? 0 : inside.volume());
}

} // namespace

bool BoxesOverlap(const Box2& a, const Box2& b) {
    return a.min().x() < b.max().x() && b.min().x() < a.max().x() && a.min().y() < b.max().y() &&
           b.min().y() < a.max().y();
}

// Liang-Barsky: the part of the segment inside the box's slabs.
bool SegmentCrossesBox(const Segment2& segment, const Box2& box) {
    const Eigen::Vector2d d = segment.to - segment.from;
    double enter = 0, leave = 1;
    for (int k = 0; k < 2; ++k) {
        const double low = box.min()[k] - segment.from[k];
        const double high = box.max()[k] - segment.from[k];
        if (d[k] == 0) {
            if (low >= 0 || high <= 0)
                return false;
            continue;
        }
        double t0 = low / d[k], t1 = high / d[k];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave)
            return false;
    }
    return true;
}

std::vector<Box2> PlaceLabels(std::span<const LabelRequest> labels, const Box2& area,
                              std::span<const Box2> obstacles, std::span<const Segment2> segments) {
    std::vector<Box2> placed;
    placed.reserve(labels.size());
    for (const LabelRequest& label : labels) {
        if (label.anchors.empty()) {
            const Eigen::Vector2d corner = area.isEmpty() ? Eigen::Vector2d::Zero() : area.min();
            placed.emplace_back(corner, corner + label.size);
            continue;
        }
        Box2 best;
        double bestScore = std::numeric_limits<double>::infinity();
        double rank = 0;
        for (const Eigen::Vector2d& anchor : label.anchors)
            for (const double gap : {label.gap, 2 * label.gap + 4})
                for (const auto& [dx, dy] : kDirections) {
                    const Box2 box = BoxBeside(anchor, label.size, dx, dy, gap);
                    double score = rank;
                    rank += 1;
                    score += kOutsideWeight * OutsideArea(box, area);
                    for (const Box2& other : placed)
                        score += kOverlapWeight * (1 + OverlapArea(box, other)) *
                                 double(BoxesOverlap(box, other));
                    for (const Box2& other : obstacles)
                        score += kOverlapWeight * (1 + OverlapArea(box, other)) *
                                 double(BoxesOverlap(box, other));
                    if (score >= bestScore)
                        continue;
                    for (const Segment2& segment : segments)
                        score += kCrossingWeight * double(SegmentCrossesBox(segment, box));
                    if (score < bestScore) {
                        bestScore = score;
                        best = box;
                    }
                }
        placed.push_back(best);
    }
    return placed;
}

} // namespace cogcalc
