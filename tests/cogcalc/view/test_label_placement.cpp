/*
 * Checks the geometry that keeps labels readable. SegmentCrossesBox() and BoxesOverlap() are
 * tested on hand-made cases, and other tests use them to judge what PlaceLabels() returns. A
 * request holds a list of anchors, a size and the gap to keep from the anchor. In these scenes a
 * label has to stay in the area and clear of obstacles and other labels, and off a line where
 * another place exists. y grows downwards, so a box's top is its smaller y.
 */
#include "cogcalc/view/label_placement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace cogcalc {
namespace {

// Needs left <= right and top <= bottom; the wrong way round, an aligned box counts as empty.
Box2 Box(double left, double top, double right, double bottom) {
    return {Eigen::Vector2d(left, top), Eigen::Vector2d(right, bottom)};
}

const Box2 kArea = Box(0, 0, 400, 300);

struct CrossCase {
    std::string name;
    Segment2 segment;
    bool crosses;
};

class SegmentAndBox : public ::testing::TestWithParam<CrossCase> {};

// The box (10, 10) to (20, 20).
TEST_P(SegmentAndBox, CrossesOnlyThroughTheInside) {
    const CrossCase& c = GetParam();
    EXPECT_EQ(SegmentCrossesBox(c.segment, Box(10, 10, 20, 20)), c.crosses);
}

// Touching is not crossing, as on the edge x = 10. PassesTheCorner runs along x + y = 12 while the
// box begins at x + y = 20, so it misses although its own bounding box overlaps the box. APoint
// has no direction, so its length must not be divided by. The names become test names and must be
// unique, made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LabelPlacement, SegmentAndBox,
                         ::testing::Values(CrossCase{"Through", {{0, 15}, {30, 15}}, true},
                                           CrossCase{"Diagonal", {{0, 0}, {30, 30}}, true},
                                           CrossCase{"EndsInside", {{15, 15}, {40, 40}}, true},
                                           CrossCase{"Backwards", {{30, 12}, {0, 18}}, true},
                                           CrossCase{"Beside", {{0, 25}, {30, 25}}, false},
                                           CrossCase{"AlongTheEdge", {{10, 0}, {10, 30}}, false},
                                           CrossCase{"StopsShort", {{0, 15}, {9, 15}}, false},
                                           CrossCase{"PassesTheCorner", {{0, 12}, {12, 0}}, false},
                                           CrossCase{"APoint", {{15, 15}, {15, 15}}, true}),
                         [](const auto& info) { return info.param.name; });

TEST(LabelPlacement, BoxesThatOnlyTouchDoNotOverlap) {
    EXPECT_TRUE(BoxesOverlap(Box(0, 0, 10, 10), Box(9, 9, 20, 20)));
    EXPECT_FALSE(BoxesOverlap(Box(0, 0, 10, 10), Box(10, 0, 20, 10)));
    EXPECT_FALSE(BoxesOverlap(Box(0, 0, 10, 10), Box(0, 10, 10, 20)));
}

bool Inside(const Box2& box, const Box2& area) {
    return area.contains(box);
}

// Labels that all want one point (T and c on the centre, line numbers
// meeting there) end up around it, none on another.
TEST(LabelPlacement, LabelsOfOnePointSpreadAroundIt) {
    std::vector<LabelRequest> labels(7, LabelRequest{{{200, 150}}, {10, 15}, 6});
    const std::vector<Box2> placed = PlaceLabels(labels, kArea, {}, {});
    ASSERT_EQ(placed.size(), labels.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(Inside(placed[i], kArea)) << i;
        EXPECT_TRUE(placed[i].sizes().isApprox(Eigen::Vector2d(10, 15))) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(BoxesOverlap(placed[i], placed[j])) << i << " on " << j;
    }
}

TEST(LabelPlacement, ALabelAtTheCornerStaysInside) {
    // Right of x = 398 and above y = 2 there are 2 units left, too few for a label of 20 by 15,
    // even without the gap of 6.
    const LabelRequest corner{{{398, 2}}, {20, 15}, 6};
    const std::vector<Box2> placed = PlaceLabels(std::span(&corner, 1), kArea, {}, {});
    EXPECT_TRUE(Inside(placed[0], kArea));
    // Below and to the left of the anchor: the one place that is inside.
    EXPECT_LE(placed[0].max().x(), 398 - 6 + 1e-9);
    EXPECT_GE(placed[0].min().y(), 2 + 6 - 1e-9);
}

TEST(LabelPlacement, ClearsObstaclesAndPrefersNoCrossing) {
    // The marker right of the anchor and the legend above it are taken; the
    // line runs down-left through the anchor.
    const Box2 marker = Box(104, 92, 140, 108);
    const Box2 legend = Box(60, 40, 160, 93);
    const Segment2 line{{100, 100}, {40, 160}};
    // A label with its upper right corner at (94, 106) would clear both obstacles, but the line
    // enters at that corner and runs on through (82, 118); only the rule about crossings speaks
    // against that place.
    const LabelRequest label{{{100, 100}}, {12, 15}, 6};
    const std::vector<Box2> obstacles = {marker, legend};
    const Box2 placed = PlaceLabels(std::span(&label, 1), kArea, obstacles, std::span(&line, 1))[0];
    EXPECT_FALSE(BoxesOverlap(placed, marker));
    EXPECT_FALSE(BoxesOverlap(placed, legend));
    EXPECT_FALSE(SegmentCrossesBox(line, placed));
    EXPECT_TRUE(Inside(placed, kArea));
}

TEST(LabelPlacement, TakesTheSecondAnchorWhereTheFirstIsCrowded) {
    // Everything around the first anchor is covered.
    const Box2 crowd = Box(150, 100, 250, 200);
    const LabelRequest label{{{200, 150}, {20, 20}}, {10, 15}, 6};
    const Box2 placed = PlaceLabels(std::span(&label, 1), kArea, std::span(&crowd, 1), {})[0];
    EXPECT_FALSE(BoxesOverlap(placed, crowd));
    // The anchors are about 222 apart, so a centre within 40 of the second cannot belong to the
    // first.
    EXPECT_LT((placed.center() - Eigen::Vector2d(20, 20)).norm(), 40);
}

TEST(LabelPlacement, DegenerateRequestsArePlacedAtTheCorner) {
    const LabelRequest noAnchor{{}, {10, 15}, 6};
    const Box2 placed = PlaceLabels(std::span(&noAnchor, 1), kArea, {}, {})[0];
    EXPECT_TRUE(placed.min().isApprox(Eigen::Vector2d(0, 0)));
    EXPECT_TRUE(placed.max().isApprox(Eigen::Vector2d(10, 15)));
}

// Seeded random scenes as dense as the view's: seven labels (five line
// numbers, T and c) at random anchors among random markers.
TEST(LabelPlacement, RandomScenesNeverOverlap) {
    // The fixed seed repeats the same scenes on each run; another standard library may give other
    // scenes, since the distribution's algorithm is not prescribed.
    std::mt19937 random(20261220);
    // Anchors stay 20 away from the edges, so the markers, which reach 4.5 to each side, lie
    // wholly in the area.
    std::uniform_real_distribution<double> x(20, 380), y(20, 280);
    for (int scene = 0; scene < 200; ++scene) {
        std::vector<Box2> markers;
        markers.reserve(12);
        for (int m = 0; m < 12; ++m) {
            const Eigen::Vector2d at(x(random), y(random));
            markers.emplace_back(at - Eigen::Vector2d(4.5, 4.5), at + Eigen::Vector2d(4.5, 4.5));
        }
        std::vector<LabelRequest> labels;
        labels.reserve(7);
        for (int l = 0; l < 7; ++l)
            labels.push_back({{{x(random), y(random)}, {x(random), y(random)}}, {9, 15}, 6});
        // No lines are passed, so the scenes test just the hard rules: inside the area, off the
        // markers and off each other.
        const std::vector<Box2> placed = PlaceLabels(labels, kArea, markers, {});
        for (std::size_t i = 0; i < placed.size(); ++i) {
            ASSERT_TRUE(Inside(placed[i], kArea)) << "scene " << scene << ", label " << i;
            for (const Box2& marker : markers)
                ASSERT_FALSE(BoxesOverlap(placed[i], marker))
                    << "scene " << scene << ", label " << i;
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_FALSE(BoxesOverlap(placed[i], placed[j]))
                    << "scene " << scene << ", labels " << i << " and " << j;
        }
    }
}

} // namespace
} // namespace cogcalc
