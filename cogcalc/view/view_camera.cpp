/*
 * Maps points of space to pixels by an orthographic view: shift to the view centre, rotate, scale,
 * then flip y because screen y grows downwards. Mouse moves and presets only change the stored
 * rotation, pan and zoom; the projecting methods read them afresh on each call.
 */
#include "cogcalc/view/view_camera.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cogcalc {
namespace {

// The rows are the screen's right, up and towards-the-viewer axes in world coordinates. The two
// arguments must be perpendicular and not zero, or the result is no rotation.
Eigen::Matrix3d Rows(const Eigen::Vector3d& right, const Eigen::Vector3d& up) {
    Eigen::Matrix3d r;
    r.row(0) = right.normalized();
    r.row(1) = up.normalized();
    r.row(2) = r.row(0).cross(r.row(1));
    return r;
}

} // namespace

// The first point is not repeated at the end, so the caller closes the curve; zero or fewer
// segments give no points.
std::vector<ScreenPoint> ScreenEllipse::Outline(int segments) const {
    std::vector<ScreenPoint> points;
    points.reserve(std::size_t(std::max(segments, 0)));
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < segments; ++i) {
        const double t = 2 * std::numbers::pi * i / segments;
        const double u = semiMajor * std::cos(t), v = semiMinor * std::sin(t);
        // (u, v) along the axes, counter-clockwise on a screen whose y grows downwards
        points.push_back({centre.x + u * c - v * s, centre.y - (u * s + v * c), centre.depth});
    }
    return points;
}

Eigen::Matrix3d PresetRotation(ViewPreset preset) {
    switch (preset) {
    case ViewPreset::Front:
        return Rows({1, 0, 0}, {0, 0, 1});
    case ViewPreset::Top:
        return Rows({1, 0, 0}, {0, 1, 0});
    case ViewPreset::Side:
        return Rows({0, 1, 0}, {0, 0, 1});
    case ViewPreset::Isometric:
        break;
    }
    // The cross product of these two is (2, -2, 2), so the viewer looks from the direction (1, -1,
    // 1).
    return Rows({1, 1, 0}, {-1, 1, 2});
}

ViewCamera::ViewCamera() : rotation_(PresetRotation(ViewPreset::Isometric)) {}

void ViewCamera::Frame(const Eigen::Vector3d& target, double radius) {
    target_ = target;
    // Scale divides by the radius, so it must stay positive.
    radius_ = std::isfinite(radius) && radius > 0 ? radius : 1;
}

void ViewCamera::SetViewport(double width, double height) {
    width_ = std::max(width, 1.0);
    height_ = std::max(height, 1.0);
}

void ViewCamera::SetPreset(ViewPreset preset) {
    rotation_ = PresetRotation(preset);
}

void ViewCamera::Reset() {
    SetPreset(ViewPreset::Isometric);
    zoom_ = 1;
    pan_.setZero();
}

void ViewCamera::Pan(double dx, double dy) {
    const double s = Scale();
    // Pixels are divided by the scale and turned back into world axes; the transpose inverts a
    // rotation. Subtracting makes the picture follow the pointer: Project then moves by exactly
    // dx, dy.
    pan_ -= rotation_.transpose() * Eigen::Vector3d(dx / s, -dy / s, 0);
}

void ViewCamera::Drag(double dx, double dy) {
    // Multiplied from the left, the turn is about the screen's axes, whatever the current view.
    const Eigen::Matrix3d turn =
        (Eigen::AngleAxisd(dy * kRadiansPerPixel, Eigen::Vector3d::UnitX()) *
         Eigen::AngleAxisd(dx * kRadiansPerPixel, Eigen::Vector3d::UnitY()))
            .toRotationMatrix();
    // Through a unit quaternion, so that many small turns stay a rotation.
    rotation_ = Eigen::Quaterniond(turn * rotation_).normalized().toRotationMatrix();
}

void ViewCamera::Wheel(double angleDelta) {
    zoom_ = std::clamp(zoom_ * std::pow(1.25, angleDelta / 120), kMinZoom, kMaxZoom);
}

double ViewCamera::Scale() const {
    const double side = std::min(width_, height_);
    // On a small viewport the padding could use up the whole side, so at least half of it stays
    // for the picture.
    const double fitted = std::max(side - 2 * kFramePadding, side / 2);
    return zoom_ * fitted / (2 * radius_);
}

ScreenPoint ViewCamera::Project(const Eigen::Vector3d& p) const {
    const Eigen::Vector3d v = rotation_ * (p - target_ - pan_);
    const double s = Scale();
    return {width_ / 2 + s * v[0], height_ / 2 - s * v[1], v[2]};
}

// Unlike Project, this keeps y pointing up and applies no scale.
std::array<double, 2> ViewCamera::ScreenDirection(const Eigen::Vector3d& d) const {
    const Eigen::Vector3d v = rotation_ * d;
    return {v[0], v[1]};
}

ScreenEllipse ViewCamera::ProjectEllipsoid(const Eigen::Vector3d& centre,
                                           const Eigen::Matrix3d& shape) const {
    const Eigen::Matrix<double, 2, 3> p = rotation_.topRows<2>();
    const Eigen::Matrix2d s2 = p * shape * p.transpose();
    // Averaging with the transpose removes rounding asymmetry. Seen from the top, a shape of
    // diag(4, 1, 1) gives diag(4, 1), so the semi-axes are 2 and 1 times the scale.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(0.5 * (s2 + s2.transpose()));
    const double s = Scale();
    ScreenEllipse ellipse;
    ellipse.centre = Project(centre);
    // Eigenvalues ascend; rounding may leave a tiny negative one.
    ellipse.semiMajor = s * std::sqrt(std::max(eigen.eigenvalues()[1], 0.0));
    ellipse.semiMinor = s * std::sqrt(std::max(eigen.eigenvalues()[0], 0.0));
    const Eigen::Vector2d major = eigen.eigenvectors().col(1);
    // Measured with y up, which Outline expects when it flips y.
    ellipse.angle = std::atan2(major[1], major[0]);
    return ellipse;
}

} // namespace cogcalc
