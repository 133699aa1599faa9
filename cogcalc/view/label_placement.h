// Where the labels of a flat drawing go: each label at one of a few places
// around its anchors, chosen so that it stays inside the area and overlaps
// neither the labels placed before it nor the obstacles (markers, the
// legend); among the places that do, the one that crosses the fewest drawn
// segments, then the nearest, in the order of the candidates. No Qt.
//
// The candidates of one anchor are the eight places around it (right, above
// right, above, above left, left, below left, below, below right), at the
// gap and at twice the gap, so the label's box just clears the anchor's
// marker of that radius. A label of several anchors (a line numbered at
// either end) tries the first anchor's places first.
//
// Labels are placed one after the other in the order given; a label for
// which no place is free takes the place that overlaps least. Degenerate
// input: a label without anchors is placed at the area's top left corner;
// an empty area leaves every label where its first candidate is.
#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <span>
#include <vector>

namespace cogcalc {

using Box2 = Eigen::AlignedBox2d; // pixels, y downwards

struct Segment2 {
    Eigen::Vector2d from, to;
};

struct LabelRequest {
    std::vector<Eigen::Vector2d> anchors;
    Eigen::Vector2d size; // width, height of the text's box
    double gap = 6;       // between the anchor and the nearest edge of the box
};

// True when the two boxes share more than a touching edge.
bool BoxesOverlap(const Box2& a, const Box2& b);
// True when the segment passes through the inside of the box.
bool SegmentCrossesBox(const Segment2& segment, const Box2& box);

// The boxes of the labels, in the order of the requests.
std::vector<Box2> PlaceLabels(std::span<const LabelRequest> labels, const Box2& area,
                              std::span<const Box2> obstacles, std::span<const Segment2> segments);

} // namespace cogcalc
