// A picture written as an SVG document, without Qt: the same bytes on every
// platform. The picture is W x H pixels with viewBox "0 0 W H", and what
// lies outside that box never reaches the file:
//   - every element sits in a group clipped to the view box;
//   - a segment is cut to the box (Liang-Barsky), and left out when no part
//     of it is inside;
//   - a polygon, circle or rectangle wholly outside is left out;
//   - a text whose start (its left end on the baseline) is outside the box
//     is left out.
// So no coordinate of the file lies far outside the picture, whatever the
// zoom. Every text names the font family it is set in, then the generic
// sans-serif as a fallback: font-family="DejaVu Sans, sans-serif". Texts are
// UTF-8 and escaped for XML; bytes XML cannot hold (controls other than tab
// and line feed) are dropped. Numbers are written with a "." and at most two
// decimals; colours as #rrggbb.
//
// Example:
//   SvgWriter svg(200, 100, "DejaVu Sans");
//   svg.Segment({-50, 50}, {100, 50}, {0x1f77b4, 2});   // written 0,50 to 100,50
//   svg.Text({10, 20}, "Přímka 1", 12, 0x202020);
//   std::string bytes = svg.Finish();
#pragma once

#include <Eigen/Core>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

struct SvgStroke {
    std::uint32_t rgb = 0;
    double width = 1;
    std::vector<double> dashes{}; // on and off lengths in pixels; empty: solid
};

class SvgWriter {
  public:
    SvgWriter(double width, double height, std::string fontFamily, std::string title = {},
              std::string description = {});

    void Segment(const Eigen::Vector2d& from, const Eigen::Vector2d& to, const SvgStroke& stroke);
    // Closed; fill is a colour, or negative for none; a stroke of width 0
    // draws no outline.
    void Polygon(const std::vector<Eigen::Vector2d>& points, const SvgStroke& stroke,
                 std::int64_t fill = -1);
    void Circle(const Eigen::Vector2d& centre, double radius, std::uint32_t fill);
    void Rectangle(double x, double y, double width, double height, const SvgStroke& stroke,
                   std::int64_t fill = -1);
    void Text(const Eigen::Vector2d& start, std::string_view utf8, double pixels, std::uint32_t rgb,
              bool bold = false);

    // The whole document, ending with a line feed.
    std::string Finish() const;

  private:
    bool Inside(const Eigen::Vector2d& p) const;
    bool Outside(double x0, double y0, double x1, double y1) const; // a box wholly outside

    double width_, height_;
    std::string fontFamily_, title_, description_;
    std::string body_;
};

} // namespace cogcalc
