/*
 * Draws scenes of a five-line sample measurement and checks the layout that comes back, without a
 * window or painted pixels. The data runs one way: coordinates become texts, a snapshot, a line
 * analysis, a scene and, through a camera, the list of shapes DrawView returns. The tests then
 * sort those shapes by type, ink or label role and compare boxes and positions in screen
 * coordinates. A camera gets its viewport and preset first and is framed on the scene before
 * drawing, except in two tests that look only at how the view is divided. Seeds are fixed, so a
 * failing noisy case can be run again.
 */
#include "cogcalc/view/view_drawing.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/view_scale.h"
#include "tests/cogcalc/core/solver_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace cogcalc {
namespace {

// The sample measurement: a block 400 x 300 x 200 mm hung from five points,
// its centre (200, 150, 100).
constexpr double kExample[5][6] = {{0, 0, 0, 400, 300, 200},
                                   {400, 0, 0, 0, 300, 200},
                                   {200, 0, 200, 200, 300, 0},
                                   {0, 300, 0, 400, 0, 200},
                                   {400, 150, 50, 0, 150, 150}};

// The snapshot and the analysis made from it travel together because BuildAnalysisScene takes
// both; they must come from the same measurement.
struct Measured {
    MeasurementSnapshot snapshot;
    LineAnalysis analysis;
};

// The example with every coordinate moved by Gaussian noise of that sigma.
Measured Measure(double noise, unsigned seed) {
    // The same seed gives the same noise on every run. The generator's sequence is fixed by the
    // C++ standard but the normal distribution's is not, so another standard library may move the
    // points differently; the checks therefore hold no noisy coordinates.
    std::mt19937 random(seed);
    std::normal_distribution<double> error(0, noise);
    CoordinateTexts texts;
    for (int k = 0; k < 5; ++k)
        for (int v = 0; v < 6; ++v) {
            // Seventeen significant digits bring a double back exactly when the text is read, so
            // the only error in the data is the noise. In the default C locale the text has a
            // point, which is the separator passed to the computation below. With noise 0 nothing
            // is drawn from the generator and 400 is written as "400".
            char text[64];
            std::snprintf(text, sizeof text, "%.17g",
                          kExample[k][v] + (noise > 0 ? error(random) : 0));
            // Six texts in a row belong to one line: the line at k = 3 fills places 18 to 23, and
            // the five lines together fill 0 to 29.
            texts[std::size_t(k * 6 + v)] = text;
        }
    // The computation needs a view to report to; nothing reads back what this one recorded.
    testing::RecordingView view;
    Measured m{ComputeCentreOfGravity(texts, 5, ".", view), {}};
    // This is a second step because it reads the snapshot already stored in m.
    m.analysis = AnalyseLines(SnapshotLines(m.snapshot), 0.1);
    return m;
}

// The camera comes back unframed. Tests that look at the scene call Frame on it next, usually with
// the scene's middle and radius.
ViewCamera Camera(ViewPreset preset, double width, double height) {
    ViewCamera camera;
    camera.SetViewport(width, height);
    camera.SetPreset(preset);
    return camera;
}

// The name becomes the end of the test's name, so it must be unique among the rows and hold only
// letters, digits and underscores. The noise is in the unit of the sample coordinates, the view's
// size in pixels.
struct FramingCase {
    std::string name;
    double noise;
    ViewPreset preset;
    double width, height;
};

class DefaultFraming : public ::testing::TestWithParam<FramingCase> {};

// What the operator sees first and after a reset: every line's drawn
// stretch and every label inside the plot, no label on another, on a marker
// or on the legend.
TEST_P(DefaultFraming, ShowsEverythingAndLabelsClearOfEachOther) {
    const FramingCase& c = GetParam();
    // One seed serves every row, so noisy rows with the same sigma see the same measurement from
    // different sides and in different view sizes.
    const Measured m = Measure(c.noise, 7);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    ViewCamera camera = Camera(c.preset, c.width, c.height);
    camera.Frame(scene.middle, scene.radius);
    const ViewDrawing drawing = DrawView(scene, camera, {}, ApproximateTextWidth);

    // Beside the plot where the view is wide enough for both.
    ASSERT_EQ(drawing.legend.has_value(), c.width >= 640);
    // A view without a legend gets Eigen's default box, which is empty. The overlap checks can
    // then run unchanged and are expected to find nothing under it.
    const Box2 legend = drawing.legend.value_or(Box2());
    EXPECT_FALSE(BoxesOverlap(legend, drawing.plot));
    // The plot is a rectangle, so when both ends of a straight stretch lie in it, the whole
    // stretch does.
    for (const SceneLine& line : scene.lines)
        for (const Eigen::Vector3d* end : {&line.from, &line.to}) {
            // The projection uses the camera carried by the drawing, since that is the one its
            // plot and shapes go with, not the local one handed to DrawView.
            const ScreenPoint p = drawing.camera.Project(*end);
            EXPECT_TRUE(drawing.plot.contains(Eigen::Vector2d(p.x, p.y)))
                << "line " << line.number << " ends at " << p.x << ", " << p.y;
        }
    // Legend symbols are markers of the same type, so only those centred in the plot are collected
    // here.
    std::vector<Box2> markers;
    for (const DrawnShape& shape : drawing.shapes)
        if (const auto* marker = std::get_if<DrawnMarker>(&shape))
            if (drawing.plot.contains(marker->at))
                markers.push_back(marker->Bounds());
    const std::vector<DrawnLabel> labels = drawing.PlotLabels();
    // This must stop the test when it fails: with no labels the loop below would pass without
    // checking anything.
    ASSERT_EQ(labels.size(), 7u); // five lines, T and c
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const DrawnLabel& label = labels[i];
        EXPECT_TRUE(drawing.plot.contains(label.box)) << label.text;
        EXPECT_FALSE(BoxesOverlap(label.box, legend)) << label.text;
        for (const Box2& marker : markers)
            EXPECT_FALSE(BoxesOverlap(label.box, marker)) << label.text;
        // Comparing only with earlier labels takes each pair once, 21 pairs for seven labels.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(BoxesOverlap(label.box, labels[j].box))
                << label.text << " on " << labels[j].text;
    }
}

// The width of 640 sits exactly on the limit from which a legend is expected, and the 420 wide row
// is the one case below it. The rows with sigma 0 have lines that meet almost exactly, while sigma
// 8 spreads them far apart, so labels are placed both around a crowded centre and around a
// scattered one.
INSTANTIATE_TEST_SUITE_P(
    ViewDrawing, DefaultFraming,
    ::testing::Values(FramingCase{"ExampleIsometric", 0, ViewPreset::Isometric, 640, 560},
                      FramingCase{"ExampleFront", 0, ViewPreset::Front, 640, 560},
                      FramingCase{"ExampleTop", 0, ViewPreset::Top, 640, 560},
                      FramingCase{"ExampleSide", 0, ViewPreset::Side, 640, 560},
                      FramingCase{"ExampleSmallView", 0, ViewPreset::Isometric, 420, 330},
                      FramingCase{"NoisyIsometric", 0.5, ViewPreset::Isometric, 640, 560},
                      FramingCase{"NoisyTop", 0.5, ViewPreset::Top, 640, 560},
                      FramingCase{"NoisyWide", 0.5, ViewPreset::Front, 1200, 500},
                      FramingCase{"VeryNoisy", 8, ViewPreset::Isometric, 640, 560}),
    [](const auto& info) { return info.param.name; });

// Picks one alternative out of the variant shapes and copies it in drawing order. Callers rely on
// that order when they take the first outline or the gaps between successive grid lines.
template <typename Shape> std::vector<Shape> All(const ViewDrawing& drawing) {
    std::vector<Shape> found;
    for (const DrawnShape& shape : drawing.shapes)
        if (const auto* s = std::get_if<Shape>(&shape))
            found.push_back(*s);
    return found;
}

// Narrows the labels to one role, still in drawing order. An empty result means that the drawing
// has no such label.
std::vector<DrawnLabel> Labelled(const ViewDrawing& drawing, LabelRole role) {
    std::vector<DrawnLabel> found;
    for (const DrawnLabel& label : All<DrawnLabel>(drawing))
        if (label.role == role)
            found.push_back(label);
    return found;
}

// The legend draws what the plot draws: the same marker shapes and inks,
// the same strokes.
TEST(ViewDrawing, LegendSymbolsAreThoseOfThePlot) {
    const Measured m = Measure(0.5, 3);
    AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    // Index 3 is the line labelled 4. Only the scene is changed, after it was built, so the
    // snapshot and the analysis are still those of all five lines.
    scene.lines[3].used = false;
    ViewCamera camera = Camera(ViewPreset::Isometric, 800, 600);
    camera.Frame(scene.middle, scene.radius);
    const ViewDrawing drawing = DrawView(scene, camera, {}, ApproximateTextWidth);
    // The legend's box is dereferenced below, so the test cannot go on without it.
    ASSERT_TRUE(drawing.legend);
    // Nothing in a marker says where it belongs; its position alone sorts it. The conditional
    // expression picks the vector itself, not a copy, so push_back fills the right one.
    std::vector<DrawnMarker> inPlot, inLegend;
    for (const DrawnMarker& marker : All<DrawnMarker>(drawing))
        (drawing.legend->contains(marker.at) ? inLegend : inPlot).push_back(marker);
    ASSERT_EQ(inLegend.size(), 3u); // partial centres, T, c
    // One plot marker with the same shape, ink and exact radius is enough for a symbol. A legend
    // drawn at a reduced size would fail here.
    for (const DrawnMarker& symbol : inLegend) {
        const bool drawn = std::any_of(inPlot.begin(), inPlot.end(), [&](const DrawnMarker& m) {
            return m.shape == symbol.shape && m.ink == symbol.ink && m.radius == symbol.radius;
        });
        EXPECT_TRUE(drawn) << int(symbol.shape);
    }
    const std::vector<DrawnMarker>::const_iterator pair = std::find_if(
        inLegend.begin(), inLegend.end(), [](const DrawnMarker& m) { return m.ink == Ink::Pair; });
    ASSERT_NE(pair, inLegend.end());
    EXPECT_EQ(pair->shape, MarkerShape::Diamond);

    std::vector<std::string> texts;
    for (const DrawnLabel& label : Labelled(drawing, LabelRole::Legend))
        texts.push_back(label.text);
    // A line left out loses the entry under its own number and is covered by the single entry for
    // unused lines.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Přímka 4"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Nepoužitá přímka"), 1);
    // The line left out: grey and dashed, in the plot as in the legend.
    int unused = 0;
    for (const DrawnSegment& segment : All<DrawnSegment>(drawing))
        if (segment.stroke.ink == Ink::UnusedLine) {
            EXPECT_EQ(segment.stroke.dash, Dash::Dashed);
            ++unused;
        }
    // One stroke is the line in the plot, the other its sample in the legend. The count also shows
    // that both were found, since the loop would pass with none.
    EXPECT_EQ(unused, 2);
}

TEST(ViewDrawing, HiddenLegendGivesThePlotTheWholeWidth) {
    const Measured m = Measure(0, 1);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    DrawingOptions options;
    options.legend = false;
    const ViewDrawing drawing =
        DrawView(scene, Camera(ViewPreset::Front, 500, 400), options, ApproximateTextWidth);
    EXPECT_FALSE(drawing.legend);
    // With the legend off the plot ends at the view's right edge, 500 pixels here.
    EXPECT_DOUBLE_EQ(drawing.plot.max().x(), 500);
    EXPECT_TRUE(Labelled(drawing, LabelRole::Legend).empty());
}

// The bar is a round length with its unit, as long on the screen as the
// camera's scale makes it; the grid's step is the bar's.
TEST(ViewDrawing, ScaleBarAndGridMeasureInTheUnit) {
    const Measured m = Measure(0.5, 2);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    ViewCamera camera = Camera(ViewPreset::Top, 640, 560);
    camera.Frame(scene.middle, scene.radius);
    DrawingOptions options;
    options.grid = true;
    // The unit is only written after the number and converts nothing: a bar of length 200 is
    // expected to read "200 cm".
    options.unit = "cm";
    options.separator = ",";
    const ViewDrawing drawing = DrawView(scene, camera, options, ApproximateTextWidth);
    ASSERT_TRUE(drawing.scaleBar);
    // Length times scale is the width on the screen: at 0.8 pixels per unit a bar of 100 units is
    // 80 pixels long.
    EXPECT_NEAR(drawing.scaleBar->pixels, drawing.scaleBar->length * drawing.camera.Scale(), 1e-9);
    EXPECT_GE(drawing.scaleBar->pixels, 40);
    EXPECT_LE(drawing.scaleBar->pixels, 100);
    const std::vector<DrawnLabel> bar = Labelled(drawing, LabelRole::ScaleBar);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].text, LengthText(drawing.scaleBar->length, ",") + " cm");
    EXPECT_TRUE(drawing.strip.contains(bar[0].box));

    // A vertical grid line has the same x at both ends, which tells it from the horizontal ones.
    std::vector<double> columns;
    for (const DrawnSegment& segment : All<DrawnSegment>(drawing))
        if (segment.stroke.ink == Ink::Grid && segment.from.x() == segment.to.x())
            columns.push_back(segment.from.x());
    // Three columns give at least two gaps to compare. The differences are signed, so the columns
    // must also be drawn from left to right.
    ASSERT_GE(columns.size(), 3u);
    for (std::size_t k = 1; k < columns.size(); ++k)
        EXPECT_NEAR(columns[k] - columns[k - 1], drawing.scaleBar->pixels, 1e-9);
}

TEST(ViewDrawing, MagnifiedEllipsoidSaysByHowMuch) {
    const Measured m = Measure(0.5, 4);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    // The note is expected only for a factor above 1, so a scene drawn at true size would make the
    // rest of the test meaningless.
    ASSERT_GT(scene.magnification, 1);
    ViewCamera camera = Camera(ViewPreset::Isometric, 640, 560);
    camera.Frame(scene.middle, scene.radius);
    const ViewDrawing drawing = DrawView(scene, camera, {}, ApproximateTextWidth);
    const std::vector<DrawnLabel> note = Labelled(drawing, LabelRole::Note);
    ASSERT_EQ(note.size(), 1u);
    char expected[64];
    // The factor is a round number above 1, so printing it without decimals loses nothing: 200
    // becomes "200×".
    std::snprintf(expected, sizeof expected, "elipsoid zvětšen %.0f×", scene.magnification);
    EXPECT_EQ(note[0].text, expected);
    // The outline drawn is the magnified one: visible, some pixels across.
    const std::vector<DrawnPolygon> outlines = All<DrawnPolygon>(drawing);
    ASSERT_EQ(outlines.size(), 2u); // from the scatter and from sigma
    // The box starts empty and grows over the first outline's points.
    const Box2 extent = [&] {
        Box2 box;
        for (const Eigen::Vector2d& p : outlines[0].points)
            box.extend(p);
        return box;
    }();
    // Only the longer side counts, because an ellipsoid seen edge-on may be thin and still be
    // visible.
    EXPECT_GT(extent.sizes().maxCoeff(), 10);
}

// A view as small as the report's plans: the strip's texts stay inside the
// view, clear of each other and of the triad, down to the narrowest.
TEST(ViewDrawing, SmallViewKeepsItsStripTextsInsideAndClear) {
    const Measured m = Measure(0.5, 4);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    ASSERT_GT(scene.magnification, 1);
    // The height follows the width and is cut to whole pixels, so the narrowest view is 150 by
    // 127.
    for (const double width : {640.0, 330.0, 250.0, 200.0, 150.0}) {
        SCOPED_TRACE(width);
        ViewCamera camera = Camera(ViewPreset::Front, int(width), int(width * 0.85));
        camera.Frame(scene.middle, scene.radius);
        const ViewDrawing drawing = DrawView(scene, camera, {}, ApproximateTextWidth);
        const Box2 whole(Eigen::Vector2d(0, 0), Eigen::Vector2d(drawing.width, drawing.height));
        // The scale bar's text, the note and the axis letters share the strip, so they go into one
        // list and are compared with each other whatever their role.
        std::vector<DrawnLabel> strip = Labelled(drawing, LabelRole::ScaleBar);
        for (LabelRole role : {LabelRole::Note, LabelRole::Axis})
            for (const DrawnLabel& label : Labelled(drawing, role))
                strip.push_back(label);
        // The note must survive at every width, even the narrowest; without this check a missing
        // note would count as clear of everything.
        EXPECT_EQ(Labelled(drawing, LabelRole::Note).size(), 1u);
        for (std::size_t i = 0; i < strip.size(); ++i) {
            EXPECT_TRUE(whole.contains(strip[i].box)) << strip[i].text;
            EXPECT_TRUE(drawing.strip.contains(strip[i].box)) << strip[i].text;
            for (std::size_t j = i + 1; j < strip.size(); ++j)
                EXPECT_FALSE(BoxesOverlap(strip[i].box, strip[j].box))
                    << strip[i].text << " / " << strip[j].text;
        }
    }
}

// The axis triad at the strip's right end: at every width, narrow to wide,
// neither its arms nor its letters cover the scale bar's text or the note;
// the note stays inside the view.
TEST(ViewDrawing, StripTextsStayInsideAndClearOfTheAxisTriad) {
    const Measured m = Measure(0.5, 4);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    ASSERT_GT(scene.magnification, 1);
    DrawingOptions options;
    options.legend = false;
    // These record whether the sweep met both outcomes. Without them it could pass with a triad
    // that is never drawn, or one that never gives way.
    bool drawnBeside = false, leftOut = false;
    // Forty widths are tried, 20 pixels apart, so the change between layouts is crossed in small
    // steps.
    for (double width = 120; width <= 900; width += 20) {
        ViewCamera camera = Camera(ViewPreset::Isometric, width, 400);
        camera.Frame(scene.middle, scene.radius);
        const ViewDrawing drawing = DrawView(scene, camera, options, ApproximateTextWidth);
        std::vector<DrawnLabel> texts = Labelled(drawing, LabelRole::Note);
        for (const DrawnLabel& bar : Labelled(drawing, LabelRole::ScaleBar))
            texts.push_back(bar);
        const std::vector<DrawnLabel> axes = Labelled(drawing, LabelRole::Axis);
        // One box around the letters and the arms, which are known by their inks. It is stricter
        // than testing them singly, since the empty corners between the arms count as covered.
        Box2 triad;
        for (const DrawnLabel& axis : axes)
            triad.extend(axis.box);
        for (const DrawnSegment& arm : All<DrawnSegment>(drawing))
            if (arm.stroke.ink == Ink::AxisX || arm.stroke.ink == Ink::AxisY ||
                arm.stroke.ink == Ink::AxisZ) {
                triad.extend(arm.from);
                triad.extend(arm.to);
            }
        (axes.empty() ? leftOut : drawnBeside) = true;
        // When the triad is left out its box means nothing, so the overlap is tested only if there
        // are axis letters.
        for (const DrawnLabel& text : texts) {
            EXPECT_FALSE(!axes.empty() && triad.intersects(text.box))
                << "width " << width << ": the triad covers \"" << text.text << "\"";
            // Inside the view wherever it can be, under the scale bar if need be.
            if (text.role == LabelRole::Note && 12 + text.box.sizes().x() <= width - 4) {
                // A note 150 pixels wide is held to this from a view width of 166 up, as 12 + 150
                // = 166 - 4; in this sweep that means from 180.
                EXPECT_LE(text.box.max().x(), width) << "width " << width << ": " << text.text;
            }
        }
    }
    EXPECT_TRUE(drawnBeside); // wide views keep it
    EXPECT_TRUE(leftOut);     // the narrowest leave it out
}

// Zoomed in on c: the labels whose anchors left the plot are not drawn, and
// no label lies outside it.
TEST(ViewDrawing, LabelsOutOfThePlotAreLeftOut) {
    const Measured m = Measure(0.5, 5);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    ViewCamera camera = Camera(ViewPreset::Front, 640, 560);
    // Framing on c instead of the scene's middle keeps c in sight while zooming carries the line
    // labels' anchors outwards.
    camera.Frame(*scene.c, scene.radius);
    camera.Wheel(120 * 12); // 1.25^12, about 15 times
    const ViewDrawing drawing = DrawView(scene, camera, {}, ApproximateTextWidth);
    const std::vector<DrawnLabel> labels = drawing.PlotLabels();
    EXPECT_LT(labels.size(), 7u);
    // The label of c must remain. Otherwise a drawing that dropped every label would satisfy the
    // other checks.
    bool centre = false;
    for (const DrawnLabel& label : labels) {
        EXPECT_TRUE(drawing.plot.contains(label.box)) << label.text;
        centre = centre || label.role == LabelRole::Centre;
    }
    EXPECT_TRUE(centre);
}

TEST(ViewDrawing, ViewTooSmallForThePlotDrawsNoScene) {
    const Measured m = Measure(0, 1);
    const AnalysisScene scene = BuildAnalysisScene(m.snapshot, &m.analysis);
    const ViewDrawing drawing =
        DrawView(scene, Camera(ViewPreset::Front, 200, 30), {}, ApproximateTextWidth);
    // The plot is reported as an empty box rather than as a tiny one, and the labels go with it.
    EXPECT_TRUE(drawing.plot.isEmpty());
    EXPECT_TRUE(drawing.PlotLabels().empty());
    EXPECT_FALSE(drawing.legend); // no room beside a plot of half the width
}

} // namespace
} // namespace cogcalc
