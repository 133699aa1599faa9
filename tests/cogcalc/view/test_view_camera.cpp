#include "cogcalc/view/view_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace cogcalc {
namespace {

constexpr double kW = 400, kH = 300;

// A camera on the unit sphere at the origin: scale = (min(w, h) - 2 * 28) / 2.
ViewCamera Camera(ViewPreset preset) {
    ViewCamera camera;
    camera.SetViewport(kW, kH);
    camera.Frame({0, 0, 0}, 1);
    camera.SetPreset(preset);
    return camera;
}

// Where a world point lands, relative to the centre of the viewport, in
// units: (right, up, towards the viewer).
Eigen::Vector3d Seen(const ViewCamera& camera, const Eigen::Vector3d& p) {
    const ScreenPoint s = camera.Project(p);
    return {(s.x - kW / 2) / camera.Scale(), (kH / 2 - s.y) / camera.Scale(), s.depth};
}

void ExpectNear(const Eigen::Vector3d& actual, const Eigen::Vector3d& expected,
                const std::string& what) {
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-12) << what << ", component " << k;
}

struct PresetCase {
    std::string name;
    ViewPreset preset;
    Eigen::Vector3d x, y, z; // where the world axes land: right, up, towards the viewer
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, WorldAxesLandWhereTheViewSays) {
    const PresetCase& c = GetParam();
    const ViewCamera camera = Camera(c.preset);
    ExpectNear(Seen(camera, {1, 0, 0}), c.x, "x");
    ExpectNear(Seen(camera, {0, 1, 0}), c.y, "y");
    ExpectNear(Seen(camera, {0, 0, 1}), c.z, "z");
}

const double r2 = 1 / std::sqrt(2.0), r3 = 1 / std::sqrt(3.0), r6 = 1 / std::sqrt(6.0);

INSTANTIATE_TEST_SUITE_P(
    ViewCamera, Presets,
    ::testing::Values(
        // The front looks along +y: x right, z up, y away from the viewer.
        PresetCase{"Front", ViewPreset::Front, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        PresetCase{"Top", ViewPreset::Top, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        PresetCase{"Side", ViewPreset::Side, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        PresetCase{
            "Isometric", ViewPreset::Isometric, {r2, -r6, r3}, {r2, r6, -r3}, {0, 2 * r6, r3}}),
    [](const auto& info) { return info.param.name; });

TEST(ViewCamera, FitsTheFramedSphereAndCentresItsTarget) {
    ViewCamera camera;
    camera.SetViewport(kW, kH);
    camera.Frame({10, 20, 30}, 50);
    camera.SetPreset(ViewPreset::Top);
    const ScreenPoint middle = camera.Project({10, 20, 30});
    EXPECT_DOUBLE_EQ(middle.x, kW / 2);
    EXPECT_DOUBLE_EQ(middle.y, kH / 2);
    // The sphere's rim stays inside the smaller side of the viewport.
    const ScreenPoint rim = camera.Project({10, 70, 30});
    EXPECT_GT(rim.y, 0);
    EXPECT_NEAR(rim.y, ViewCamera::kFramePadding, 1e-9);

    camera.Frame({0, 0, 0}, 0); // no extent: framed as radius 1
    const double fitted = (kH - 2 * ViewCamera::kFramePadding) / 2;
    EXPECT_DOUBLE_EQ(camera.Scale(), fitted);
    camera.Frame({0, 0, 0}, std::nan(""));
    EXPECT_DOUBLE_EQ(camera.Scale(), fitted);
    // A viewport too small for the padding gives the sphere half its side.
    camera.SetViewport(80, 60);
    EXPECT_DOUBLE_EQ(camera.Scale(), 15);
}

TEST(ViewCamera, DragTurnsByTheAngleOfItsPixels) {
    struct DragCase {
        double dx, dy;
    };
    for (const DragCase d :
         {DragCase{30, 0}, DragCase{-75, 0}, DragCase{0, 40}, DragCase{0, -12}}) {
        ViewCamera camera = Camera(ViewPreset::Front);
        camera.Drag(d.dx, d.dy);
        const double a = d.dx * ViewCamera::kRadiansPerPixel;
        const double b = d.dy * ViewCamera::kRadiansPerPixel;
        const std::string what = "drag " + std::to_string(d.dx) + ", " + std::to_string(d.dy);
        if (d.dy == 0) {
            // About the screen's vertical: x goes away as it turns, what faced
            // the viewer (-y) moves right.
            ExpectNear(Seen(camera, {1, 0, 0}), {std::cos(a), 0, -std::sin(a)}, what);
            ExpectNear(Seen(camera, {0, -1, 0}), {std::sin(a), 0, std::cos(a)}, what);
            ExpectNear(Seen(camera, {0, 0, 1}), {0, 1, 0}, what);
        } else {
            // About the screen's horizontal: z tips towards the viewer, -y moves down.
            ExpectNear(Seen(camera, {0, 0, 1}), {0, std::cos(b), std::sin(b)}, what);
            ExpectNear(Seen(camera, {0, -1, 0}), {0, -std::sin(b), std::cos(b)}, what);
            ExpectNear(Seen(camera, {1, 0, 0}), {1, 0, 0}, what);
        }
    }
}

TEST(ViewCamera, ManySmallDragsAddUpAndStayARotation) {
    ViewCamera steps = Camera(ViewPreset::Isometric);
    for (int i = 0; i < 1000; ++i)
        steps.Drag(0.5, 0);
    ViewCamera once = Camera(ViewPreset::Isometric);
    once.Drag(500, 0);
    const Eigen::Matrix3d& r = steps.Rotation();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(r(i, j), once.Rotation()(i, j), 1e-9);
            EXPECT_NEAR(r.row(i).dot(r.row(j)), i == j ? 1 : 0, 1e-12);
        }
    }
}

TEST(ViewCamera, WheelZoomsByStepsWithinItsBoundsAndResetRestores) {
    ViewCamera camera = Camera(ViewPreset::Front);
    const double scale = camera.Scale();
    camera.Wheel(240);
    EXPECT_NEAR(camera.Scale(), scale * 1.5625, 1e-9);
    camera.Wheel(-120);
    EXPECT_NEAR(camera.Zoom(), 1.25, 1e-12);
    for (int i = 0; i < 100; ++i)
        camera.Wheel(1200);
    EXPECT_EQ(camera.Zoom(), ViewCamera::kMaxZoom);
    for (int i = 0; i < 200; ++i)
        camera.Wheel(-1200);
    EXPECT_EQ(camera.Zoom(), ViewCamera::kMinZoom);

    camera.Drag(33, -17);
    camera.Pan(40, 10);
    camera.Reset();
    EXPECT_EQ(camera.Zoom(), 1);
    EXPECT_EQ(camera.Rotation(), PresetRotation(ViewPreset::Isometric));
    const ScreenPoint middle = camera.Project({0, 0, 0});
    EXPECT_DOUBLE_EQ(middle.x, kW / 2);
    EXPECT_DOUBLE_EQ(middle.y, kH / 2);
}

// A pan moves every point by the pixels of the mouse, whatever the turn and
// the zoom; a new frame, a preset and a zoom keep it.
TEST(ViewCamera, PanFollowsTheMouseInThePlaneOfTheScreen) {
    ViewCamera camera = Camera(ViewPreset::Isometric);
    camera.Drag(21, 13);
    camera.Wheel(240);
    const Eigen::Vector3d p(0.3, -0.2, 0.5);
    const ScreenPoint before = camera.Project(p);
    camera.Pan(35, -12);
    const ScreenPoint after = camera.Project(p);
    EXPECT_NEAR(after.x - before.x, 35, 1e-9);
    EXPECT_NEAR(after.y - before.y, -12, 1e-9);
    EXPECT_NEAR(after.depth, before.depth, 1e-12);
    camera.SetPreset(ViewPreset::Top);
    const ScreenPoint centre = camera.Project({0, 0, 0});
    EXPECT_FALSE(std::abs(centre.x - kW / 2) < 1e-6 && std::abs(centre.y - kH / 2) < 1e-6);
}

TEST(ViewCamera, EllipsoidOutlineIsTheProjectedShadow) {
    // Semi-axes 3 along x, 2 along y, 0.5 along z, centred at (1, 1, 1).
    const Eigen::Matrix3d shape = Eigen::Vector3d(9, 4, 0.25).asDiagonal();
    const Eigen::Vector3d centre = {1, 1, 1};
    struct Case {
        ViewPreset preset;
        double major, minor, angle; // in units; radians
    };
    for (const Case c : {Case{ViewPreset::Front, 3, 0.5, 0}, Case{ViewPreset::Top, 3, 2, 0},
                         Case{ViewPreset::Side, 2, 0.5, 0}}) {
        const ViewCamera camera = Camera(c.preset);
        const ScreenEllipse e = camera.ProjectEllipsoid(centre, shape);
        EXPECT_NEAR(e.semiMajor, c.major * camera.Scale(), 1e-9);
        EXPECT_NEAR(e.semiMinor, c.minor * camera.Scale(), 1e-9);
        EXPECT_NEAR(std::abs(std::sin(e.angle - c.angle)), 0, 1e-12);
        const ScreenPoint middle = camera.Project(centre);
        EXPECT_DOUBLE_EQ(e.centre.x, middle.x);
        EXPECT_DOUBLE_EQ(e.centre.y, middle.y);
    }

    // A turned view: every outline point is on the rim of the shadow, i.e.
    // the extreme of the ellipsoid in its own direction from the centre.
    ViewCamera camera = Camera(ViewPreset::Isometric);
    camera.Drag(40, 25);
    const ScreenEllipse e = camera.ProjectEllipsoid(centre, shape);
    const ScreenPoint middle = camera.Project(centre);
    const Eigen::Matrix3d& r = camera.Rotation();
    for (const ScreenPoint& p : e.Outline(24)) {
        const double u = (p.x - middle.x) / camera.Scale(), v = (middle.y - p.y) / camera.Scale();
        const double length = std::hypot(u, v);
        // The support of the ellipsoid in the screen direction (u, v) / |.|:
        // sqrt(w^T S w) with w the world direction of that screen direction.
        const Eigen::Vector3d w = (u * r.row(0) + v * r.row(1)).transpose() / length;
        EXPECT_LE(length, std::sqrt(w.dot(shape * w)) + 1e-9);
    }
    EXPECT_GT(e.semiMinor, 0.5 * camera.Scale() - 1e-9);
    EXPECT_LT(e.semiMajor, 3 * camera.Scale() + 1e-9);

    // A flat (zero) shape, as for lines meeting exactly, is a point.
    const ScreenEllipse point = camera.ProjectEllipsoid(centre, Eigen::Matrix3d::Zero());
    EXPECT_EQ(point.semiMajor, 0);
    EXPECT_EQ(point.semiMinor, 0);
}

} // namespace
} // namespace cogcalc
