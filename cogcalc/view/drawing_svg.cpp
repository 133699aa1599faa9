/*
 * Translates the flat drawing into SVG by visiting its shapes one after another, each turned into
 * calls on one shared SvgWriter. The background goes down first and the shapes follow in list
 * order, so later ones cover earlier ones. Finish then yields the document.
 */
#include "cogcalc/view/drawing_svg.h"

#include "cogcalc/view/svg_writer.h"

namespace cogcalc {
namespace {

SvgStroke Svg(const Stroke& stroke) {
    SvgStroke s{InkRgb(stroke.ink, stroke.line), stroke.width, {}};
    const double w = stroke.width;
    switch (stroke.dash) {
    case Dash::Solid:
        break;
    case Dash::Dashed:
        // Lengths grow with the stroke, so the pattern keeps its look: width 1.5 gives 6 on, 3
        // off.
        s.dashes = {4 * w, 2 * w};
        break;
    case Dash::DashDot:
        s.dashes = {4 * w, 2 * w, 1 * w, 2 * w};
        break;
    }
    return s;
}

// Visitor for std::visit: a new alternative of DrawnShape needs an overload here.
class Writer {
  public:
    explicit Writer(SvgWriter& svg) : svg_(svg) {}

    void operator()(const DrawnRectangle& r) {
        // Filled with the background, so it hides what was painted beneath it.
        svg_.Rectangle(r.box.min().x(), r.box.min().y(), r.box.sizes().x(), r.box.sizes().y(),
                       Svg(r.stroke), InkRgb(Ink::Background));
    }

    void operator()(const DrawnSegment& s) { svg_.Segment(s.from, s.to, Svg(s.stroke)); }

    void operator()(const DrawnPolygon& polygon) {
        svg_.Polygon(polygon.points, Svg(polygon.stroke));
    }

    void operator()(const DrawnMarker& m) {
        const std::uint32_t colour = InkRgb(m.ink, m.line);
        const Eigen::Vector2d& c = m.at;
        const double r = m.radius;
        switch (m.shape) {
        case MarkerShape::Disc:
            svg_.Circle(c, r, colour);
            break;
        case MarkerShape::Diamond:
            // Top, right, bottom, left, as y grows downwards: centre (10,10) and r = 4 give
            // (10,6), (14,10), (10,14), (6,10).
            svg_.Polygon({c + Eigen::Vector2d(0, -r), c + Eigen::Vector2d(r, 0),
                          c + Eigen::Vector2d(0, r), c + Eigen::Vector2d(-r, 0)},
                         {colour, 1, {}}, colour);
            break;
        case MarkerShape::CrossedSquare:
            // No fill is passed, unlike for the other markers; the two diagonals complete the
            // cross.
            svg_.Rectangle(c.x() - r, c.y() - r, 2 * r, 2 * r, {colour, 1, {}});
            svg_.Segment(c - Eigen::Vector2d(r, r), c + Eigen::Vector2d(r, r), {colour, 1, {}});
            svg_.Segment(c + Eigen::Vector2d(-r, r), c + Eigen::Vector2d(r, -r), {colour, 1, {}});
            break;
        }
    }

    void operator()(const DrawnLabel& label) {
        // SVG places text by its baseline, so only x comes from the box.
        svg_.Text({label.box.min().x(), label.baseline}, label.text, kFontPixels,
                  InkRgb(label.ink, label.line), label.bold);
    }

  private:
    // Not owned; it must outlive the visitor.
    SvgWriter& svg_;
};

} // namespace

std::string DrawingSvg(const ViewDrawing& drawing, std::string_view fontFamily,
                       std::string_view title, std::string_view description) {
    SvgWriter svg(drawing.width, drawing.height, std::string(fontFamily), std::string(title),
                  std::string(description));
    // Stroke width 0 leaves only the fill, without a border.
    svg.Rectangle(0, 0, drawing.width, drawing.height, {0, 0, {}}, InkRgb(Ink::Background));
    Writer write(svg);
    for (const DrawnShape& shape : drawing.shapes)
        std::visit(write, shape);
    return svg.Finish();
}

} // namespace cogcalc
