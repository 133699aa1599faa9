/*
 * Compares the SVG text that SvgWriter produces, character by character. A test sets up a writer
 * with the size of its box, draws into it and reads the result through Finish, mostly by way of
 * Body, which strips all but the drawn elements. Elements come out in drawing order, one to a
 * line. Segments are cut to the box by calculation, while other shapes are written whole or left
 * out, and the clipping group hides what sticks out.
 */
#include "cogcalc/view/svg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

namespace cogcalc {
namespace {

// What the writer put between the clipping group's tags.
std::string Body(const SvgWriter& svg) {
    const std::string all = svg.Finish();
    const std::string open = "<g clip-path=\"url(#view)\">\n";
    const std::size_t from = all.find(open);
    const std::size_t to = all.rfind("</g>");
    // The text returned here matches no expected output, so a missing group fails the comparison,
    // even where a test expects an empty body.
    if (from == std::string::npos || to == std::string::npos)
        return "no clipping group";
    return all.substr(from + open.size(), to - from - open.size());
}

TEST(SvgWriter, DocumentHasItsViewBoxAndClipsEverythingToIt) {
    SvgWriter svg(662, 650.5, "DejaVu Sans", "Analýza <měření>", "Přímky & body");
    svg.Circle({10, 10}, 3, 0xe0007a);
    const std::string all = svg.Finish();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the document begins with the text.
    EXPECT_EQ(all.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                        "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"662\" "
                        "height=\"650.5\" viewBox=\"0 0 662 650.5\">\n",
                        0),
              0u);
    EXPECT_NE(all.find("<title>Analýza &lt;měření&gt;</title>"), std::string::npos);
    EXPECT_NE(all.find("<desc>Přímky &amp; body</desc>"), std::string::npos);
    EXPECT_NE(all.find("<clipPath id=\"view\"><rect x=\"0\" y=\"0\" width=\"662\" "
                       "height=\"650.5\"/></clipPath>"),
              std::string::npos);
    EXPECT_EQ(Body(svg),
              "<circle cx=\"10\" cy=\"10\" r=\"3\" fill=\"#e0007a\" stroke=\"none\"/>\n");
    // The two closing tags with their line feeds are exactly 12 characters.
    EXPECT_EQ(all.substr(all.size() - 12), "</g>\n</svg>\n");
}

TEST(SvgWriter, SegmentsAreCutToTheBoxAndLeftOutWhenWhollyOutside) {
    struct Case {
        const char* name;
        Eigen::Vector2d from, to;
        std::string line; // "" when left out
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The corner cases differ by the line they lie on: x + y = 10 crosses the box from (0, 10) to
    // (10, 0), while x + y = -5 never enters it, though both start left of the box and end above
    // it.
    const Case cases[] = {
        {"inside", {10, 20}, {30.004, 40.126}, "x1=\"10\" y1=\"20\" x2=\"30\" y2=\"40.13\""},
        {"across the left edge", {-50, 50}, {100, 50}, "x1=\"0\" y1=\"50\" x2=\"100\" y2=\"50\""},
        {"through the box from afar",
         {-65000, -65000},
         {65000, 65000},
         "x1=\"0\" y1=\"0\" x2=\"100\" y2=\"100\""},
        {"on the edge", {0, 0}, {0, 100}, "x1=\"0\" y1=\"0\" x2=\"0\" y2=\"100\""},
        {"wholly to the right", {201, 0}, {300, 50}, ""},
        {"passing a corner", {-10, 20}, {20, -10}, "x1=\"0\" y1=\"10\" x2=\"10\" y2=\"0\""},
        {"missing the corner", {-10, 5}, {5, -10}, ""},
        {"not a number", {nan, 0}, {50, 50}, ""},
    };
    for (const Case& c : cases) {
        SvgWriter svg(200, 100, "DejaVu Sans");
        // The box is 200 x 100; the cases are drawn in its left square.
        svg.Segment(c.from, c.to, {0x1f77b4, 2});
        const std::string body = Body(svg);
        if (c.line.empty()) {
            EXPECT_EQ(body, "") << c.name;
        } else {
            EXPECT_EQ(body,
                      "<line " + c.line +
                          " stroke=\"#1f77b4\" stroke-width=\"2\" stroke-linecap=\"butt\"/>\n")
                << c.name;
        }
    }
}

TEST(SvgWriter, TextNamesItsFontAndIsLeftOutWhenItStartsOutsideTheBox) {
    SvgWriter svg(200, 100, "DejaVu Sans");
    // Markup characters and both kinds of quotes are escaped; the control character, which XML 1.0
    // does not allow, is dropped.
    svg.Text({12.5, 20}, "Přímka 1 <&> \"x\" 'y'\x01", 12, 0x202020, true);
    svg.Text({-5, 20}, "vlevo", 12, 0);
    svg.Text({10, 65000}, "dole", 12, 0);
    svg.Text({std::numeric_limits<double>::infinity(), 20}, "nekonečno", 12, 0);
    EXPECT_EQ(Body(svg), "<text x=\"12.5\" y=\"20\" font-family=\"DejaVu Sans, sans-serif\" "
                         "font-size=\"12\" font-weight=\"bold\" fill=\"#202020\">Přímka 1 "
                         "&lt;&amp;&gt; &quot;x&quot; &apos;y&apos;</text>\n");
}

TEST(SvgWriter, ShapesWhollyOutsideAreLeftOutAndDashesAndFillsWritten) {
    SvgWriter svg(200, 100, "DejaVu Sans");
    // Two of the three corners lie outside, yet the points are written unchanged.
    svg.Polygon({{190, 90}, {210, 90}, {210, 110}}, {0xd6006f, 1, {4, 2}});
    svg.Polygon({{300, 90}, {310, 90}, {310, 110}}, {0xd6006f, 1});
    // This circle reaches only to x = -4 + 3 = -1 and is left out; the next one reaches x = 1 and
    // stays.
    svg.Circle({-4, 50}, 3, 0);
    svg.Circle({-2, 50}, 3, 0x808080);
    svg.Rectangle(6, 6, 100.256, 40, {0xc0c0c0, 1}, 0xffffff);
    svg.Rectangle(-60, 6, 50, 40, {0xc0c0c0, 1});
    // A stroke width of 0 is written as no stroke at all.
    svg.Polygon({{50, 50}, {54, 54}, {50, 58}}, {0, 0}, 0x707070);
    EXPECT_EQ(Body(svg),
              "<polygon points=\"190,90 210,90 210,110\" stroke=\"#d6006f\" "
              "stroke-width=\"1\" stroke-dasharray=\"4 2\" fill=\"none\"/>\n"
              "<circle cx=\"-2\" cy=\"50\" r=\"3\" fill=\"#808080\" stroke=\"none\"/>\n"
              "<rect x=\"6\" y=\"6\" width=\"100.26\" height=\"40\" stroke=\"#c0c0c0\" "
              "stroke-width=\"1\" fill=\"#ffffff\"/>\n"
              "<polygon points=\"50,50 54,54 50,58\" stroke=\"none\" fill=\"#707070\"/>\n");
}

TEST(SvgWriter, NumbersHaveAPointAtMostTwoDecimalsAndNoNegativeZero) {
    // The box is this wide so that the circle at 123456.789 lies inside and its number gets
    // written, without an exponent.
    SvgWriter svg(1e6, 100, "DejaVu Sans");
    // -0.001 rounds to 0 and must lose its sign, 99.999 rounds up to a plain 100, and 0.125 goes
    // up to 0.13.
    svg.Circle({-0.001, 99.999}, 0.125, 0);
    svg.Circle({123456.789, 0.1}, 1, 0);
    EXPECT_EQ(Body(svg), "<circle cx=\"0\" cy=\"100\" r=\"0.13\" fill=\"#000000\" "
                         "stroke=\"none\"/>\n<circle cx=\"123456.79\" cy=\"0.1\" r=\"1\" "
                         "fill=\"#000000\" stroke=\"none\"/>\n");
}

} // namespace
} // namespace cogcalc
