/*
 * Builds an SVG picture as text. Each drawing call first tests its shape against the view box,
 * then appends one finished element to body_, so later calls paint over earlier ones. Coordinates
 * pass through one number formatter and texts through one escaper before they reach body_. Finish
 * wraps the collected elements in the header, the optional title and description and the clipping
 * group.
 */
#include "cogcalc/view/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace cogcalc {
namespace {

// At most two decimals, no trailing zeros, never "-0".
std::string Number(double value) {
    // SVG has no notation for infinity or NaN, so such a value is written as 0.
    if (!std::isfinite(value))
        value = 0;
    double rounded = std::round(value * 100) / 100;
    // A value such as -0.004 rounds to -0.0, which compares equal to 0; the assignment drops its
    // sign.
    if (rounded == 0)
        rounded = 0;
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 2).ptr;
    std::string s(text, end);
    // Two decimals are always present, so the loop stops at the point at the latest and never eats
    // zeros of the whole part: 12.50 becomes 12.5, and 100.00 becomes "100." and then 100.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string Colour(std::uint32_t rgb) {
    char text[8];
    // The mask keeps the number to six hex digits, so "#", the digits and the closing zero fill
    // the 8 bytes exactly.
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xffffff));
    return text;
}

std::string Escaped(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // The test needs the unsigned byte: where char is signed, the bytes of a multi-byte
            // UTF-8 character are negative and would be dropped as controls.
            if (byte >= 0x20 || c == '\t' || c == '\n')
                out += c;
        }
    }
    return out;
}

std::string StrokeAttributes(const SvgStroke& stroke) {
    if (stroke.width <= 0)
        return " stroke=\"none\"";
    std::string a =
        " stroke=\"" + Colour(stroke.rgb) + "\" stroke-width=\"" + Number(stroke.width) + "\"";
    if (!stroke.dashes.empty()) {
        a += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < stroke.dashes.size(); ++i) {
            if (i > 0)
                a += ' ';
            a += Number(stroke.dashes[i]);
        }
        a += "\"";
    }
    return a;
}

std::string Fill(std::int64_t fill) {
    return fill < 0 ? " fill=\"none\"" : " fill=\"" + Colour(std::uint32_t(fill)) + "\"";
}

std::string Point(const Eigen::Vector2d& p) {
    return Number(p.x()) + "," + Number(p.y());
}

} // namespace

SvgWriter::SvgWriter(double width, double height, std::string fontFamily, std::string title,
                     std::string description)
    : width_(std::max(width, 0.0)), height_(std::max(height, 0.0)),
      fontFamily_(std::move(fontFamily)), title_(std::move(title)),
      description_(std::move(description)) {}

// Points on the edge count as inside; a NaN coordinate fails the comparisons and counts as not
// inside.
bool SvgWriter::Inside(const Eigen::Vector2d& p) const {
    return p.x() >= 0 && p.x() <= width_ && p.y() >= 0 && p.y() <= height_;
}

bool SvgWriter::Outside(double x0, double y0, double x1, double y1) const {
    // Asks for overlap and negates it, so that a NaN bound, which fails every comparison, counts
    // as outside. A box that only touches the edge still overlaps.
    return !(x1 >= 0 && x0 <= width_ && y1 >= 0 && y0 <= height_) ||
           !(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1));
}

void SvgWriter::Segment(const Eigen::Vector2d& from, const Eigen::Vector2d& to,
                        const SvgStroke& stroke) {
    if (!from.allFinite() || !to.allFinite())
        return;
    // Liang-Barsky: the part of from + t (to - from), 0 <= t <= 1, inside the box.
    const Eigen::Vector2d d = to - from;
    double t0 = 0, t1 = 1;
    // One entry for each edge: left, right, top, bottom. The point at t is on the inner side of
    // edge k when t * p[k] <= q[k]. From (-50, 50) to (100, 50), the left edge has p = -150 and q
    // = -50, so t = 1/3 and the line starts at x = 0.
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {from.x(), width_ - from.x(), from.y(), height_ - from.y()};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge, so there is no crossing to divide for: the segment lies wholly on
        // one side. A segment of zero length takes this branch for all four edges and is kept if
        // its point is inside.
        if (p[k] == 0) {
            if (q[k] < 0)
                return;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p means the segment enters through this edge, which can only raise the start;
        // a positive one means it leaves, which can only lower the end.
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // It would leave before it enters, so no part is inside.
        if (t0 > t1)
            return;
    }
    const Eigen::Vector2d a = from + t0 * d, b = from + t1 * d;
    body_ += "<line x1=\"" + Number(a.x()) + "\" y1=\"" + Number(a.y()) + "\" x2=\"" +
             Number(b.x()) + "\" y2=\"" + Number(b.y()) + "\"" + StrokeAttributes(stroke) +
             " stroke-linecap=\"butt\"/>\n";
}

void SvgWriter::Polygon(const std::vector<Eigen::Vector2d>& points, const SvgStroke& stroke,
                        std::int64_t fill) {
    if (points.empty())
        return;
    // Only the bounding box is tested. A polygon whose box overlaps the picture is written with
    // its points uncut, and the clipping group hides what sticks out.
    double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
    for (const Eigen::Vector2d& p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    if (Outside(x0, y0, x1, y1))
        return;
    body_ += "<polygon points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            body_ += ' ';
        body_ += Point(points[i]);
    }
    body_ += '"';
    body_ += StrokeAttributes(stroke);
    body_ += Fill(fill);
    body_ += "/>\n";
}

void SvgWriter::Circle(const Eigen::Vector2d& centre, double radius, std::uint32_t fill) {
    if (!std::isfinite(radius) ||
        Outside(centre.x() - radius, centre.y() - radius, centre.x() + radius, centre.y() + radius))
        return;
    body_ += "<circle cx=\"" + Number(centre.x()) + "\" cy=\"" + Number(centre.y()) + "\" r=\"" +
             Number(radius) + "\"" + Fill(fill) + " stroke=\"none\"/>\n";
}

void SvgWriter::Rectangle(double x, double y, double width, double height, const SvgStroke& stroke,
                          std::int64_t fill) {
    if (Outside(x, y, x + width, y + height))
        return;
    body_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
             "\" height=\"" + Number(height) + "\"" + StrokeAttributes(stroke) + Fill(fill) +
             "/>\n";
}

void SvgWriter::Text(const Eigen::Vector2d& start, std::string_view utf8, double pixels,
                     std::uint32_t rgb, bool bold) {
    if (!start.allFinite() || !Inside(start))
        return;
    // The font family is escaped too, since it stands inside a quoted attribute. The colour widens
    // to a signed 64-bit value that cannot be negative, so Fill never reads it as none.
    body_ += "<text x=\"" + Number(start.x()) + "\" y=\"" + Number(start.y()) +
             "\" font-family=\"" + Escaped(fontFamily_) + ", sans-serif\" font-size=\"" +
             Number(pixels) + "\"" + (bold ? " font-weight=\"bold\"" : "") + Fill(rgb) + ">" +
             Escaped(utf8) + "</text>\n";
}

// Changes nothing in the writer, so it may be called again after more shapes are added.
std::string SvgWriter::Finish() const {
    const std::string w = Number(width_), h = Number(height_);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    if (!title_.empty())
        svg += "<title>" + Escaped(title_) + "</title>\n";
    if (!description_.empty())
        svg += "<desc>" + Escaped(description_) + "</desc>\n";
    svg += "<defs><clipPath id=\"view\"><rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h +
           "\"/></clipPath></defs>\n<g clip-path=\"url(#view)\">\n";
    // Appended as it is: its texts were escaped when written, and escaping again would spoil the
    // tags.
    svg += body_;
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace cogcalc
