// The orthographic camera of the 3-D view: from which side the measurement
// is seen, how large, and where a point of it lands on the screen. No Qt.
//
// The orientation is a rotation R from the world axes to the view axes:
// row 0 points to the right of the screen, row 1 up, row 2 towards the
// viewer. A point p of the world lands at
//
//   v = R (p - target - pan),   x = w / 2 + s v0,   y = h / 2 - s v1,   depth = v2
//
// in a viewport of w x h pixels, with s = zoom * (min(w, h) - 2 kFramePadding)
// / (2 radius): at zoom 1 the sphere (target, radius) fits with kFramePadding
// pixels to spare on every side, room for the labels (in a viewport too
// small for that, the sphere takes half of min(w, h)). A pan moves the
// scene with the mouse, in the plane of the screen; a new frame keeps it.
//
//   preset      screen right   screen up   the viewer looks along
//   Front       x              z           +y   (the x-z plane)
//   Top         x              y           -z   (the x-y plane)
//   Side        y              z           -x   (the y-z plane)
//   Isometric   (1, 1, 0)/√2   (-1, 1, 2)/√6   -(1, -1, 1)/√3
//
// A drag by (dx, dy) pixels turns the scene about the screen's vertical axis
// by dx * kRadiansPerPixel (to the right for dx > 0: what faced the viewer
// moves right) and about the screen's horizontal axis by dy * kRadiansPerPixel
// (down for dy > 0). Example: in the front view a point at target + (r, 0, 0)
// lands at x = w/2 + s r; after a drag of dx pixels, at w/2 + s r cos(dx k).
#pragma once

#include <Eigen/Core>

#include <array>

#include <vector>

namespace cogcalc {

enum class ViewPreset { Front, Top, Side, Isometric };

struct ScreenPoint {
    double x = 0, y = 0; // pixels, y downwards
    double depth = 0;    // towards the viewer
};

// The outline of a projected ellipsoid: an ellipse on the screen.
struct ScreenEllipse {
    ScreenPoint centre;
    double semiMajor = 0, semiMinor = 0; // pixels
    double angle = 0; // of the major axis, radians, counter-clockwise from screen right
    std::vector<ScreenPoint> Outline(int segments) const;
};

class ViewCamera {
  public:
    static constexpr double kRadiansPerPixel = 0.01;
    static constexpr double kMinZoom = 0.05, kMaxZoom = 1e4;
    static constexpr double kFramePadding = 28;

    ViewCamera();

    // What the view is centred on and the radius that fits at zoom 1; a
    // radius that is not a positive number is taken as 1.
    void Frame(const Eigen::Vector3d& target, double radius);
    void SetViewport(double width, double height);
    void SetPreset(ViewPreset preset); // keeps the zoom and the pan
    void Reset();                      // isometric, zoom 1, no pan

    void Drag(double dx, double dy);
    // Moves what is seen by (dx, dy) pixels on the screen (y downwards).
    void Pan(double dx, double dy);
    // Multiplies the zoom by 1.25 per wheel step of 120 (Qt's angle delta),
    // within kMinZoom .. kMaxZoom.
    void Wheel(double angleDelta);

    ScreenPoint Project(const Eigen::Vector3d& p) const;
    // The screen direction (right, up) of a world direction, unscaled.
    std::array<double, 2> ScreenDirection(const Eigen::Vector3d& d) const;
    // The outline of the ellipsoid {x : (x - centre)^T shape^-1 (x - centre) <= 1}
    // for a symmetric positive semi-definite shape (e.g. k95^2 times a
    // covariance): the ellipse with the 2 x 2 matrix of the top two rows of R.
    ScreenEllipse ProjectEllipsoid(const Eigen::Vector3d& centre,
                                   const Eigen::Matrix3d& shape) const;

    const Eigen::Matrix3d& Rotation() const { return rotation_; }
    double Zoom() const { return zoom_; }
    double Scale() const; // pixels per unit of length
    double Width() const { return width_; }
    double Height() const { return height_; }

  private:
    Eigen::Matrix3d rotation_;
    Eigen::Vector3d target_ = Eigen::Vector3d::Zero();
    Eigen::Vector3d pan_ = Eigen::Vector3d::Zero(); // in world units
    double radius_ = 1;
    double zoom_ = 1;
    double width_ = 400, height_ = 300;
};

Eigen::Matrix3d PresetRotation(ViewPreset preset);

} // namespace cogcalc
