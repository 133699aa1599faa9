/*
 * Lays out one view of the analysis scene and turns it into a flat list of shapes in paint order.
 * DrawView runs a Drawer once: it splits the view into plot, legend and strip, narrows its own
 * copy of the camera to the plot, and then projects the scene through it. The drawing steps share
 * state: segments and markers added for the plot are also recorded as things labels should avoid,
 * so labels come after them. The strip reads the scale bar that the plot step stored. Shapes carry
 * ink roles, and InkRgb maps these to colours separately.
 */
#include "cogcalc/view/view_drawing.h"

#include "cogcalc/view/view_scale.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <array>
#include <cmath>

namespace cogcalc {
namespace {

constexpr double kLabelHeight = 15;    // the box of one line of text at kFontPixels
constexpr double kBaselineDrop = 11.5; // from the top of that box
constexpr double kLegendStep = 16;
constexpr double kLineWidth = 2;
// Under a line of kLineWidth 2 the halo shows 3.5 pixels on either side.
constexpr double kHaloWidth = 9;
constexpr double kPointRadius = 3.5;
constexpr double kCentreRadius = 5;
constexpr double kTRadius = 6;
constexpr double kPairRadius = 4;
constexpr double kTriadArm = 16;
constexpr int kOutlineSegments = 96;

// Drops the depth. Nothing here sorts by depth, so the order in which shapes are added alone
// decides what covers what.
Eigen::Vector2d Flat(const ScreenPoint& p) {
    return {p.x, p.y};
}

// Builds the shapes of one drawing in paint order.
class Drawer {
  public:
    // The camera is copied because Draw changes its viewport. Scene, options and textWidth are
    // kept as references and must outlive the Drawer.
    Drawer(const AnalysisScene& scene, const ViewCamera& camera, const DrawingOptions& options,
           const TextWidth& textWidth)
        : scene_(scene), camera_(camera), options_(options), textWidth_(textWidth) {}

    // Good for one call per Drawer: it moves the drawing out at the end, and Legend moves the
    // entry texts away. The order of the calls is both the paint order and a data dependency,
    // since Labels needs the obstacles of all the steps before it.
    ViewDrawing Draw() {
        drawing_.width = camera_.Width();
        drawing_.height = camera_.Height();
        LayOutAreas();
        // Must come after LayOutAreas, which sets the plot, and before any projection: position
        // and scale both depend on the viewport.
        camera_.SetViewport(drawing_.plot.sizes().x(), drawing_.plot.sizes().y());
        if (!drawing_.plot.isEmpty()) {
            ScaleBarAndGrid();
            Ellipsoids();
            WeakAxis();
            Pairs();
            Lines();
            Markers();
            Labels();
        }
        // Strip and legend are drawn even with an empty plot. The scale bar is then absent,
        // because only ScaleBarAndGrid sets it.
        Strip();
        Legend();
        drawing_.camera = camera_;
        return std::move(drawing_);
    }

  private:
    // A legend row. A marker symbol is stored at (0, 0) and gets its real position only in Legend.
    struct Entry {
        std::string text;
        std::variant<Stroke, DrawnMarker> symbol;
    };

    Eigen::Vector2d At(const Eigen::Vector3d& p) const { return Flat(camera_.Project(p)); }

    void Add(DrawnShape shape) { drawing_.shapes.push_back(std::move(shape)); }

    // With obstructs set, the segment is also recorded for PlaceLabels. Grid, halos, scale bar and
    // triad pass false, so they do not influence where labels go.
    void Segment(const Eigen::Vector2d& from, const Eigen::Vector2d& to, const Stroke& stroke,
                 bool obstructs) {
        Add(DrawnSegment{from, to, stroke});
        if (obstructs)
            segments_.push_back({from, to});
    }

    // For markers in the plot only: the box becomes an obstacle for labels. Legend samples go
    // through Add instead.
    void Marker(const DrawnMarker& marker) {
        Add(marker);
        obstacles_.push_back(marker.Bounds());
    }

    DrawnLabel Label(std::string text, const Box2& box, LabelRole role, Ink ink, int line,
                     bool bold) const {
        return {std::move(text), box, box.min().y() + kBaselineDrop, role, ink, line, bold};
    }

    Eigen::Vector2d TextSize(std::string_view text, bool bold) const {
        return {textWidth_(text, bold), kLabelHeight};
    }

    std::vector<Entry> LegendEntries() const {
        std::vector<Entry> entries;
        bool unused = false, outlier = false;
        for (const SceneLine& line : scene_.lines) {
            if (line.used)
                entries.push_back({"Přímka " + std::to_string(line.number),
                                   Stroke{Ink::Line, line.number, kLineWidth}});
            unused = unused || !line.used;
            outlier = outlier || line.outlier;
        }
        if (unused)
            entries.push_back(
                {"Nepoužitá přímka", Stroke{Ink::UnusedLine, 0, kLineWidth, Dash::Dashed}});
        if (!scene_.pairs.empty()) {
            entries.push_back({"Společná kolmice dvojice", Stroke{Ink::Pair, 0, 1, Dash::Dashed}});
            entries.push_back({"Dílčí těžiště",
                               DrawnMarker{{0, 0}, MarkerShape::Diamond, kPairRadius, Ink::Pair}});
        }
        if (scene_.T)
            entries.push_back({"T podle výsledku",
                               DrawnMarker{{0, 0}, MarkerShape::CrossedSquare, kTRadius, Ink::T}});
        if (scene_.c)
            entries.push_back({"c, těžiště MNČ",
                               DrawnMarker{{0, 0}, MarkerShape::Disc, kCentreRadius, Ink::Centre}});
        if (scene_.ellipsoid)
            entries.push_back({"Elipsoid 95 %", Stroke{Ink::Ellipsoid, 0, 1}});
        if (scene_.sigmaEllipsoid)
            entries.push_back({"Elipsoid 95 % z σ", Stroke{Ink::Ellipsoid, 0, 1, Dash::Dashed}});
        // Depends on c, not on the axis itself, because WeakAxis draws the axis through c and
        // skips it without c.
        if (scene_.c)
            entries.push_back({"Slabá osa", Stroke{Ink::WeakAxis, 0, 1, Dash::DashDot}});
        if (outlier)
            entries.push_back({"Odlehlá přímka", Stroke{Ink::OutlierHalo, 0, kHaloWidth}});
        return entries;
    }

    // Runs first, as everything else takes its place from these boxes. The legend's width comes
    // from measured texts, so entries_ is filled here and kept for Legend.
    void LayOutAreas() {
        const double w = drawing_.width, h = drawing_.height;
        double plotRight = w;
        if (options_.legend) {
            entries_ = LegendEntries();
            double text = 0;
            for (const Entry& entry : entries_)
                text = std::max(text, textWidth_(entry.text, false));
            // kLegendPadding is 32 pixels before the text (4 gap, 6 margin, 16 symbol, 6 gap) and
            // 12 after it. Example: w = 400 and a longest text of 100 give a column of 144, within
            // the limit of 200, so the plot ends at 256 and the frame runs from 260 to 394.
            const double column = kLegendPadding + text;
            if (!entries_.empty() && column <= w / 2) {
                plotRight = w - column;
                // Matches the row positions in Legend: three rows give 58 pixels, with the last
                // row centred at 45 and its text box ending at 52.5. That leaves 5.5 pixels below,
                // the same as above the first row.
                const double frameHeight = kLegendStep * double(entries_.size()) + 10;
                drawing_.legend = Box2(Eigen::Vector2d(plotRight + 4, 6),
                                       Eigen::Vector2d(w - 6, 6 + frameHeight));
            }
        }
        // A view lower than the strip gives all its height to the strip and none to the plot.
        const double plotBottom = std::max(h - kStripHeight, 0.0);
        drawing_.plot = Box2(Eigen::Vector2d(0, 0), Eigen::Vector2d(plotRight, plotBottom));
        drawing_.strip = Box2(Eigen::Vector2d(0, plotBottom), Eigen::Vector2d(plotRight, h));
        // Eigen counts a box of zero width or height as not empty, so it has to be emptied
        // explicitly for the isEmpty test in Draw to skip the plot.
        if (plotBottom <= 0 || plotRight <= 0)
            drawing_.plot.setEmpty();
    }

    void ScaleBarAndGrid() {
        const double scale = camera_.Scale();
        // Stored even when the grid is off, since Strip draws the bar. Example: at 0.3 pixels per
        // unit, 100 / 0.3 = 333 rounds down to a length of 200, drawn 60 pixels long.
        drawing_.scaleBar = ScaleBar{{12, drawing_.strip.min().y() + 16},
                                     ScaleBarLength(scale) * scale,
                                     ScaleBarLength(scale)};
        // A step of 0 would divide by zero below and keep the loops from advancing.
        if (!options_.grid || drawing_.scaleBar->pixels <= 0)
            return;
        const double step = drawing_.scaleBar->pixels;
        // Tied to the projected middle of the scene, so the grid moves along when the view is
        // panned.
        const Eigen::Vector2d origin = At(scene_.middle);
        const Box2& plot = drawing_.plot;
        const Stroke grid{Ink::Grid, 0, 1};
        // Starts at the first grid line at or right of the plot's left edge, even if the origin
        // lies outside. With step 60 and left edge 0, an origin at 250 gives 250 - 4 * 60 = 10,
        // and one at -30 gives -30 + 60 = 30.
        for (double x = origin.x() - std::floor((origin.x() - plot.min().x()) / step) * step;
             x <= plot.max().x(); x += step)
            Segment({x, plot.min().y()}, {x, plot.max().y()}, grid, false);
        for (double y = origin.y() - std::floor((origin.y() - plot.min().y()) / step) * step;
             y <= plot.max().y(); y += step)
            Segment({plot.min().x(), y}, {plot.max().x(), y}, grid, false);
    }

    void Ellipse(const SceneEllipsoid& e, Dash dash) {
        // The shape matrix holds squared lengths, so semi-axes grow by the magnification only if
        // the matrix grows by its square: 200 times larger needs a factor of 40000.
        const double f2 = scene_.magnification * scene_.magnification;
        const ScreenEllipse outline = camera_.ProjectEllipsoid(e.centre, f2 * e.shape);
        DrawnPolygon polygon{{}, Stroke{Ink::Ellipsoid, 0, 1, dash}};
        for (const ScreenPoint& point : outline.Outline(kOutlineSegments))
            polygon.points.push_back(Flat(point));
        Add(std::move(polygon));
    }

    void Ellipsoids() {
        if (scene_.ellipsoid)
            Ellipse(*scene_.ellipsoid, Dash::Solid);
        if (scene_.sigmaEllipsoid)
            Ellipse(*scene_.sigmaEllipsoid, Dash::Dashed);
    }

    void WeakAxis() {
        if (!scene_.c)
            return;
        // pointAt(t) is c + t * weakAxis, so the axis reaches weakHalfLength to either side of c
        // if weakAxis is a unit vector.
        const Eigen::ParametrizedLine<double, 3> axis(*scene_.c, scene_.weakAxis);
        const double h = scene_.weakHalfLength;
        Segment(At(axis.pointAt(-h)), At(axis.pointAt(h)),
                Stroke{Ink::WeakAxis, 0, 1, Dash::DashDot}, true);
    }

    void Pairs() {
        for (const ScenePair& pair : scene_.pairs)
            Segment(At(pair.pi), At(pair.pj), Stroke{Ink::Pair, 0, 1, Dash::Dashed}, true);
    }

    // Three passes, so that no halo covers a neighbouring line and no line covers a measured
    // point. The halo is not recorded as an obstruction because the line drawn over the same
    // stretch is.
    void Lines() {
        for (const SceneLine& line : scene_.lines)
            if (line.outlier)
                Segment(At(line.from), At(line.to), Stroke{Ink::OutlierHalo, 0, kHaloWidth}, false);
        for (const SceneLine& line : scene_.lines) {
            const Stroke stroke = line.used ? Stroke{Ink::Line, line.number, kLineWidth}
                                            : Stroke{Ink::UnusedLine, 0, kLineWidth, Dash::Dashed};
            Segment(At(line.from), At(line.to), stroke, true);
        }
        for (const SceneLine& line : scene_.lines)
            for (const Eigen::Vector3d* point : {&line.a, &line.b})
                Marker({At(*point), MarkerShape::Disc, kPointRadius,
                        line.used ? Ink::Line : Ink::UnusedLine, line.number});
    }

    // Painted after all lines. Where T and c coincide, the smaller disc of c lies on top and the
    // edge of T's square stays visible.
    void Markers() {
        for (const ScenePair& pair : scene_.pairs)
            Marker({At(pair.centre), MarkerShape::Diamond, kPairRadius, Ink::Pair});
        if (scene_.T)
            Marker({At(*scene_.T), MarkerShape::CrossedSquare, kTRadius, Ink::T});
        if (scene_.c)
            Marker({At(*scene_.c), MarkerShape::Disc, kCentreRadius, Ink::Centre});
    }

    // c and T first, where the scene is most crowded; then the line numbers,
    // each at either end of its drawn stretch.
    void Labels() {
        struct Wanted {
            std::string text;
            LabelRole role;
            Ink ink;
            int line;
            bool bold;
        };
        // Filled in step with requests: the loop at the end takes wanted[k] as the text of
        // boxes[k], so every push to one needs a push to the other.
        std::vector<Wanted> wanted;
        std::vector<LabelRequest> requests;
        if (scene_.c) {
            wanted.push_back({"c", LabelRole::Centre, Ink::Centre, 0, false});
            requests.push_back({{At(*scene_.c)}, TextSize("c", false), kCentreRadius + 2});
        }
        if (scene_.T) {
            wanted.push_back({"T", LabelRole::T, Ink::T, 0, false});
            requests.push_back({{At(*scene_.T)}, TextSize("T", false), kTRadius + 2});
        }
        for (const SceneLine& line : scene_.lines) {
            std::string number = std::to_string(line.number);
            requests.push_back({{At(line.to), At(line.from)}, TextSize(number, true), 4});
            // The number is moved only now, after TextSize has measured it for the request.
            wanted.push_back({std::move(number), LabelRole::LineNumber,
                              line.used ? Ink::Line : Ink::UnusedLine, line.number, true});
        }
        std::vector<Box2> obstacles = obstacles_;
        if (drawing_.legend)
            obstacles.push_back(*drawing_.legend);
        // Labels are asked to keep 2 pixels from the plot's edge, while the check after placement
        // accepts any box inside the full plot.
        Box2 area = drawing_.plot;
        area.min() += Eigen::Vector2d(2, 2);
        area.max() -= Eigen::Vector2d(2, 2);
        const std::vector<Box2> boxes = PlaceLabels(requests, area, obstacles, segments_);
        // A label with no place inside (its anchor zoomed or panned out of
        // the plot) is left out: a clip would hide it from the eye but not
        // from the text of an SVG or a PDF.
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            Wanted& w = wanted[k];
            if (drawing_.plot.contains(boxes[k]))
                Add(Label(std::move(w.text), boxes[k], w.role, w.ink, w.line, w.bold));
        }
    }

    // Lays out texts from left to right: x is where the next one may start, and textRight is how
    // far they reach, which decides whether the triad fits.
    void Strip() {
        const Box2& strip = drawing_.strip;
        double x = 12;
        double textRight = strip.min().x(); // the strip's texts end here
        if (drawing_.scaleBar && drawing_.scaleBar->pixels > 0) {
            const ScaleBar& bar = *drawing_.scaleBar;
            const Eigen::Vector2d a = bar.start, b = a + Eigen::Vector2d(bar.pixels, 0);
            const Stroke stroke{Ink::Text, 0, 1.5};
            Segment(a, b, stroke, false);
            Segment(a - Eigen::Vector2d(0, 4), a + Eigen::Vector2d(0, 4), stroke, false);
            Segment(b - Eigen::Vector2d(0, 4), b + Eigen::Vector2d(0, 4), stroke, false);
            std::string text = LengthText(bar.length, options_.separator) + " " + options_.unit;
            // Starts 8 pixels right of the bar, centred on its height.
            const Eigen::Vector2d at(b.x() + 8, a.y() - kLabelHeight / 2);
            const Box2 box(at, at + TextSize(text, false));

            x = box.max().x() + 16;
            textRight = box.max().x();
            Add(Label(std::move(text), box, LabelRole::ScaleBar, Ink::Text, 0, false));
        }
        drawing_.magnification = scene_.magnification;
        // A magnification of 1 needs no note. Above 1, LengthText writes no decimals, so the
        // separator passed here has no effect.
        if ((scene_.ellipsoid || scene_.sigmaEllipsoid) && scene_.magnification > 1) {
            std::string text = "elipsoid zvětšen " + LengthText(scene_.magnification, ".") + "×";
            Eigen::Vector2d at(x, strip.min().y() + 16 - kLabelHeight / 2);
            // Under the scale bar where it would run out of a narrow view.
            if (x + TextSize(text, false).x() > strip.max().x() - 4)
                at = Eigen::Vector2d(12, strip.min().y() + 34 - kLabelHeight / 2);
            const Box2 box(at, at + TextSize(text, false));
            // The maximum is needed because a note moved to the second row may end left of the
            // scale bar's text.
            textRight = std::max(textRight, box.max().x());
            Add(Label(std::move(text), box, LabelRole::Note, Ink::Text, 0, false));
        }
        Triad(textRight);
    }

    // Left out where it would cover a text of the strip.
    void Triad(double textRight) {
        const Box2& strip = drawing_.strip;
        if (strip.sizes().x() < 4 * kTriadArm)
            return;
        // The farthest a name can extend sideways from the origin, with a little to spare. With a
        // 7.2 pixel wide "x" it is 29.2, so in a strip ending at 400 the origin is at 368 and the
        // texts may reach at most 334.8.
        const double reach = kTriadArm + 6 + TextSize("x", false).x();
        if (strip.max().x() - 2 * kTriadArm - reach < textRight + 4)
            return;
        const Eigen::Vector2d origin(strip.max().x() - 2 * kTriadArm, strip.max().y() - 20);
        static constexpr std::array<const char*, 3> kNames = {"x", "y", "z"};
        static constexpr std::array<Ink, 3> kInks = {Ink::AxisX, Ink::AxisY, Ink::AxisZ};
        for (int k = 0; k < 3; ++k) {
            const auto d = camera_.ScreenDirection(Eigen::Vector3d::Unit(k));
            // ScreenDirection counts up as positive, the drawing counts y downwards, hence the
            // sign. The direction is unscaled, so arms ignore the zoom and shorten as an axis
            // turns towards the viewer. In the front view z points 16 pixels up, while y has no
            // length and its name sits on the origin.
            const Eigen::Vector2d screen(d[0], -d[1]);
            Segment(origin, origin + kTriadArm * screen, Stroke{kInks[k], 0, 1}, false);
            const Eigen::Vector2d centre = origin + (kTriadArm + 6) * screen;
            const Eigen::Vector2d size = TextSize(kNames[k], false);
            Add(Label(kNames[k], Box2(centre - size / 2, centre + size / 2), LabelRole::Axis,
                      kInks[k], 0, false));
        }
    }

    void Legend() {
        if (!drawing_.legend)
            return;
        const Box2& frame = *drawing_.legend;
        // Has to be added first: the rectangle is filled with the background and would hide rows
        // painted before it.
        Add(DrawnRectangle{frame, Stroke{Ink::Frame, 0, 1}});
        double y = frame.min().y() + 13;
        const double symbolLeft = frame.min().x() + 6, symbolRight = symbolLeft + 16;
        for (Entry& entry : entries_) {
            if (const Stroke* stroke = std::get_if<Stroke>(&entry.symbol)) {
                Stroke sample = *stroke;
                // Keeps the 9 pixel halo from filling most of the 16 pixel row.
                sample.width = std::min(sample.width, 6.0);
                Add(DrawnSegment{{symbolLeft, y}, {symbolRight, y}, sample});
            } else {
                DrawnMarker marker = std::get<DrawnMarker>(entry.symbol);
                marker.at = {(symbolLeft + symbolRight) / 2, y};
                Add(marker);
            }
            const Eigen::Vector2d at(symbolRight + 6, y - kLabelHeight / 2);
            // Measured before the next statement moves the text out of the entry.
            const Box2 box(at, at + TextSize(entry.text, false));
            Add(Label(std::move(entry.text), box, LabelRole::Legend, Ink::Text, 0, false));
            y += kLegendStep;
        }
    }

    const AnalysisScene& scene_;
    // Own copy whose viewport becomes the plot; it is returned with the drawing so that callers
    // can project the same way.
    ViewCamera camera_;
    const DrawingOptions& options_;
    const TextWidth& textWidth_;
    ViewDrawing drawing_;
    std::vector<Entry> entries_;
    // Boxes of the plot's markers, complete only once Lines and Markers have run.
    std::vector<Box2> obstacles_;
    std::vector<Segment2> segments_;
};

} // namespace

// Line colours repeat after seven: number 1 takes the first, 7 the last and 8 the first again.
// Numbers below 1 also take the first. Other inks ignore the number.
std::uint32_t InkRgb(Ink ink, int line) {
    static constexpr std::array<std::uint32_t, 7> kPalette = {
        0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0x17becf, 0xbcbd22};
    switch (ink) {
    case Ink::Background:
        return 0xffffff;
    case Ink::Line:
        return kPalette[std::size_t(std::max(line - 1, 0)) % kPalette.size()];
    case Ink::UnusedLine:
        return 0xa0a0a0;
    case Ink::Pair:
        return 0x707070;
    case Ink::T:
        return 0x000080;
    case Ink::Centre:
        return 0xe0007a;
    case Ink::Ellipsoid:
        return 0xd6006f;
    case Ink::WeakAxis:
        return 0xc06000;
    case Ink::OutlierHalo:
        return 0xffa0a0;
    case Ink::Text:
        return 0x202020;
    case Ink::Grid:
        return 0xe4e4e4;
    case Ink::Frame:
        return 0xc0c0c0;
    case Ink::AxisX:
        return 0xc00000;
    case Ink::AxisY:
        return 0x009000;
    case Ink::AxisZ:
        return 0x0000c0;
    }
    return 0x000000;
}

// One pixel larger than the marker on each side: radius 3.5 gives a box of 9 x 9 pixels.
Box2 DrawnMarker::Bounds() const {
    const Eigen::Vector2d half = Eigen::Vector2d::Constant(radius + 1);
    return {at - half, at + half};
}

// Picks by role, so axis, scale bar, note and legend texts are left out. The result holds copies
// in paint order: c, T, then the line numbers.
std::vector<DrawnLabel> ViewDrawing::PlotLabels() const {
    std::vector<DrawnLabel> labels;
    for (const DrawnShape& shape : shapes)
        if (const auto* label = std::get_if<DrawnLabel>(&shape))
            if (label->role == LabelRole::LineNumber || label->role == LabelRole::T ||
                label->role == LabelRole::Centre)
                labels.push_back(*label);
    return labels;
}

// Counts code points rather than bytes by skipping UTF-8 continuation bytes (binary 10xxxxxx). "σ"
// is two bytes but one character, 0.6 * 12 = 7.2 pixels wide.
double ApproximateTextWidth(std::string_view utf8, bool bold) {
    double characters = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            characters += 1;
    return characters * kFontPixels * (bold ? 0.66 : 0.6);
}

// The Drawer lives only for this expression, so its references to the arguments stay valid.
// textWidth must hold a function, as an empty one throws std::bad_function_call at the first text
// measured.
ViewDrawing DrawView(const AnalysisScene& scene, const ViewCamera& camera,
                     const DrawingOptions& options, const TextWidth& textWidth) {
    return Drawer(scene, camera, options, textWidth).Draw();
}

} // namespace cogcalc
