/*
 * Writes one drawing to SVG and looks for the expected elements in the resulting text. The search
 * only moves forward through the text, so it checks the paint order along with the attributes.
 * Colours are taken from InkRgb() through Hex(), which keeps the test valid when the palette
 * changes.
 */
#include "cogcalc/view/drawing_svg.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace cogcalc {
namespace {

// Eight bytes hold the hash, six digits and the terminating zero; snprintf would cut off a value
// above 0xffffff.
std::string Hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb));
    return text;
}

bool Has(const std::string& svg, const std::string& part) {
    return svg.find(part) != std::string::npos;
}

// One shape of every kind, in the window's paint order.
TEST(DrawingSvg, EveryShapeBecomesItsElementInPaintOrderWithTheWindowsDashes) {
    ViewDrawing drawing;
    drawing.width = 300;
    drawing.height = 200;
    // Some coordinates are derived in the output. The first segment runs to x = -100 and is cut at
    // the drawing's edge, x2 = 0. The diamond of size 4 at (90, 90) has its corners at 86 and 94.
    // The square of size 6 at (100, 100) spans 94 to 106 and turns into a rectangle and two
    // diagonals.
    drawing.shapes = {
        DrawnRectangle{Box2(Eigen::Vector2d(200, 6), Eigen::Vector2d(290, 60)),
                       {Ink::Frame, 0, 1, Dash::Solid}},
        DrawnSegment{{10, 10}, {-100, 10}, {Ink::Line, 2, 2, Dash::Solid}},
        DrawnSegment{{10, 20}, {100, 20}, {Ink::UnusedLine, 3, 1.5, Dash::Dashed}},
        DrawnSegment{{10, 30}, {100, 30}, {Ink::WeakAxis, 0, 1, Dash::DashDot}},
        DrawnPolygon{{{50, 50}, {60, 50}, {60, 60}}, {Ink::Ellipsoid, 0, 1, Dash::Solid}},
        DrawnMarker{{80, 80}, MarkerShape::Disc, 5, Ink::Centre, 0},
        DrawnMarker{{90, 90}, MarkerShape::Diamond, 4, Ink::Pair, 0},
        DrawnMarker{{100, 100}, MarkerShape::CrossedSquare, 6, Ink::T, 0},
        DrawnLabel{"Přímka 1", Box2(Eigen::Vector2d(120, 100), Eigen::Vector2d(170, 114)), 111,
                   LabelRole::LineNumber, Ink::Line, 1, true},
    };
    const std::string svg = DrawingSvg(drawing, "DejaVu Sans Condensed", "Analýza měření");
    EXPECT_TRUE(Has(svg, "viewBox=\"0 0 300 200\""));
    EXPECT_TRUE(Has(svg, "<title>Analýza měření</title>"));
    const std::string order[] = {
        // the background, then the shapes
        "<rect x=\"0\" y=\"0\" width=\"300\" height=\"200\" stroke=\"none\" fill=\"" +
            Hex(InkRgb(Ink::Background)) + "\"/>",
        "<rect x=\"200\" y=\"6\" width=\"90\" height=\"54\" stroke=\"" + Hex(InkRgb(Ink::Frame)) +
            "\" stroke-width=\"1\" fill=\"" + Hex(InkRgb(Ink::Background)) + "\"/>",
        "<line x1=\"10\" y1=\"10\" x2=\"0\" y2=\"10\" stroke=\"" + Hex(InkRgb(Ink::Line, 2)) +
            "\" stroke-width=\"2\"",
        "stroke-width=\"1.5\" stroke-dasharray=\"6 3\"",
        "stroke-width=\"1\" stroke-dasharray=\"4 2 1 2\"",
        "<polygon points=\"50,50 60,50 60,60\" stroke=\"" + Hex(InkRgb(Ink::Ellipsoid)) +
            "\" stroke-width=\"1\" fill=\"none\"/>",
        "<circle cx=\"80\" cy=\"80\" r=\"5\" fill=\"" + Hex(InkRgb(Ink::Centre)) + "\"",
        "<polygon points=\"90,86 94,90 90,94 86,90\"",
        "<rect x=\"94\" y=\"94\" width=\"12\" height=\"12\" stroke=\"" + Hex(InkRgb(Ink::T)) +
            "\" stroke-width=\"1\" fill=\"none\"/>",
        "<line x1=\"94\" y1=\"94\" x2=\"106\" y2=\"106\"",
        "<line x1=\"94\" y1=\"106\" x2=\"106\" y2=\"94\"",
        "<text x=\"120\" y=\"111\" font-family=\"DejaVu Sans Condensed, sans-serif\" "
        "font-size=\"12\" font-weight=\"bold\" fill=\"" +
            Hex(InkRgb(Ink::Line, 1)) + "\">Přímka 1</text>",
    };
    // Each search starts behind the previous match, so a part that is present but painted too
    // early is not found.
    std::size_t at = 0;
    for (const std::string& part : order) {
        const std::size_t found = svg.find(part, at);
        // Without this stop, npos plus the part's length would wrap round and the next search
        // would restart near the beginning.
        ASSERT_NE(found, std::string::npos) << part;
        at = found + part.size();
    }
}

} // namespace
} // namespace cogcalc
