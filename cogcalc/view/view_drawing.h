// The 3-D view of the analysis as a flat drawing: everything the view shows
// as 2-D primitives in view pixels (x to the right, y downwards), in paint
// order. The window paints it with QPainter (cogcalc/ui/scene_view.h); the
// picture exports and the report's figures paint the same drawing, so all
// of them show the same thing. No Qt.
//
// A view of W x H pixels is split into three areas:
//
//   plot     from (0, 0): lines, points, markers, ellipsoids, their labels
//   legend   a column at the right, kLegendPadding wide plus its longest
//            text; only when shown and the plot keeps at least half of W
//   strip    the bottom kStripHeight pixels under the plot: the scale bar
//            with its unit, the ellipsoid's magnification ("elipsoid
//            zvětšen 200×") and the axis triad
//
// The camera's zoom, turn and pan are kept; its viewport becomes the plot,
// so at zoom 1 the scene's sphere (with every line's drawn stretch, point and
// marker) fits the plot with kFramePadding pixels left for the labels.
//
// Labels (the line numbers, "T", "c") are placed by label_placement.h: inside
// the plot, clear of each other, of every marker and point, and preferring
// places that cross no drawn segment. A label whose anchor is so far out of
// the plot (zoomed or panned) that no place of it lies inside is left out.
// Segments, outlines and markers are not clipped: a renderer clips them to
// the view. The legend's symbols are the ones the
// plot draws: a line entry is a segment in the line's stroke, a marker entry
// a marker of the same shape and ink.
//
// Every shape carries an Ink, a role rather than a colour; InkRgb gives the
// one colour of each role, so every renderer paints alike.
//
// Degenerate input: an empty scene gives the background, the strip and the
// legend of what there is; a view smaller than the strip and legend gives an
// empty plot, and nothing is placed in it.
#pragma once

#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/label_placement.h"
#include "cogcalc/view/view_camera.h"

#include <Eigen/Core>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cogcalc {

inline constexpr double kStripHeight = 48;
inline constexpr double kLegendPadding = 44; // symbol, gaps and frame beside the text
inline constexpr double kFontPixels = 12;    // every text of the drawing

enum class Ink {
    Background,
    Line, // a used suspension line: the colour of its number
    UnusedLine,
    Pair, // common perpendiculars and partial centres
    T,
    Centre,
    Ellipsoid,
    WeakAxis,
    OutlierHalo,
    Text,
    Grid,
    Frame, // the legend's frame
    AxisX,
    AxisY,
    AxisZ,
};

// 0xRRGGBB; `line` is the suspension number for Ink::Line.
std::uint32_t InkRgb(Ink ink, int line = 0);

enum class Dash { Solid, Dashed, DashDot };

struct Stroke {
    Ink ink = Ink::Text;
    int line = 0;
    double width = 1;
    Dash dash = Dash::Solid;
};

struct DrawnSegment {
    Eigen::Vector2d from, to;
    Stroke stroke;
};

struct DrawnPolygon { // closed: the outline of a projected ellipsoid
    std::vector<Eigen::Vector2d> points;
    Stroke stroke;
};

enum class MarkerShape {
    Disc,          // c, the measured points
    Diamond,       // partial centres
    CrossedSquare, // T
};

struct DrawnMarker {
    Eigen::Vector2d at;
    MarkerShape shape = MarkerShape::Disc;
    double radius = 4; // half the marker's width
    Ink ink = Ink::Text;
    int line = 0;
    // The box the marker covers.
    Box2 Bounds() const;
};

enum class LabelRole { LineNumber, T, Centre, Axis, ScaleBar, Note, Legend };

struct DrawnLabel {
    std::string text; // UTF-8
    Box2 box;         // the text's box; the text starts at its left edge
    double baseline = 0;
    LabelRole role = LabelRole::Note;
    Ink ink = Ink::Text;
    int line = 0;
    bool bold = false;
};

struct DrawnRectangle { // the legend's frame, filled with the background
    Box2 box;
    Stroke stroke;
};

using DrawnShape =
    std::variant<DrawnRectangle, DrawnSegment, DrawnPolygon, DrawnMarker, DrawnLabel>;

struct ScaleBar {
    Eigen::Vector2d start; // the left end, on the bar
    double pixels = 0;     // its length on the screen
    double length = 0;     // in the unit of the coordinates
};

struct ViewDrawing {
    double width = 0, height = 0;
    Box2 plot, strip;
    std::optional<Box2> legend;     // empty when hidden or no room
    std::vector<DrawnShape> shapes; // in paint order, over the background
    std::optional<ScaleBar> scaleBar;
    double magnification = 1; // of the drawn ellipsoids
    ViewCamera camera;        // as it projected: its viewport is the plot
    // The labels placed in the plot: line numbers, T and c.
    std::vector<DrawnLabel> PlotLabels() const;
};

// The width of a text in pixels at kFontPixels, bold or not: the font
// metrics of the renderer. ApproximateTextWidth is a fixed estimate for
// tests and for renderers without metrics.
using TextWidth = std::function<double(std::string_view utf8, bool bold)>;
double ApproximateTextWidth(std::string_view utf8, bool bold);

struct DrawingOptions {
    bool legend = true;
    bool grid = false;
    std::string unit = "mm";     // of the coordinates, UTF-8
    std::string separator = "."; // decimal separator of the scale bar's text
};

// The drawing of the scene through the camera at the camera's viewport size.
ViewDrawing DrawView(const AnalysisScene& scene, const ViewCamera& camera,
                     const DrawingOptions& options, const TextWidth& textWidth);

} // namespace cogcalc
