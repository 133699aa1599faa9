// The picture exports of the analysis view, read back: the PNG's size and
// background, and the SVG's view box, clipping and texts, also zoomed in so
// far that most of the drawing lies outside the picture.
#include "cogcalc/ui/scene_export.h"

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/compute_action.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "tests/common/gui/program_application.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

namespace {

using namespace cogcalc;

// ComputeCentreOfGravity reports to a view, but the exports are built from the snapshot it
// returns, so both calls do nothing.
class NoView : public ResultView {
    void ShowPartialResultsHeading() override {}
    void ShowResults(const ResultTexts&) override {}
};

// Three lines crossing near (15, 27, 50).
MeasurementSnapshot ThreeLines() {
    CoordinateTexts texts;
    const char* typed[] = {"10", "20", "0",  "10", "20",  "100", "-40", "30", "40",
                           "60", "30", "60", "30", "-25", "45",  "30",  "75", "55"};
    // The 18 texts are six per line, x, y, z of one point and then of the other. The first line
    // runs from (10, 20, 0) to (10, 20, 100).
    for (std::size_t i = 0; i < std::size(typed); ++i)
        texts[i] = typed[i];
    NoView view;
    return ComputeCentreOfGravity(texts, 3, ".", view);
}

struct SvgFacts {
    QString viewBox;
    bool clipped = false;      // everything inside the group clipped to the view box
    QStringList textsOutside;  // texts that start outside the view box
    QStringList fontFamilies;  // of every text
    QStringList pointsOutside; // coordinates of lines and circles outside the view box
    int texts = 0, lines = 0;
};

// Goes through the SVG once as a stream and collects what the tests compare, so a failed check can
// list the offending texts and points together.
SvgFacts Read(const QByteArray& bytes, QSizeF size) {
    SvgFacts facts;
    QXmlStreamReader svg(bytes);
    int depth = 0, clippedDepth = -1;
    // Written as a negated "inside", so a coordinate that is not a number counts as outside, since
    // its comparisons are all false.
    auto outside = [&](double x, double y) {
        return !(x >= 0 && x <= size.width() && y >= 0 && y <= size.height());
    };
    while (!svg.atEnd()) {
        svg.readNext();
        if (svg.isEndElement()) {
            if (depth-- == clippedDepth)
                clippedDepth = -1;
            continue;
        }
        if (!svg.isStartElement())
            continue;
        ++depth;
        const QXmlStreamAttributes a = svg.attributes();
        const auto number = [&a](const char* name) {
            return a.value(QLatin1String(name)).toDouble();
        };
        const QStringView name = svg.name();
        if (name == QLatin1String("svg"))
            facts.viewBox = a.value(QLatin1String("viewBox")).toString();
        if (name == QLatin1String("g") &&
            a.value(QLatin1String("clip-path")) == QLatin1String("url(#view)"))
            clippedDepth = depth;
        // The group stands at clippedDepth itself, so an element must lie deeper to count as
        // inside it.
        const bool inClip = clippedDepth > 0 && depth > clippedDepth;
        if (name == QLatin1String("text")) {
            ++facts.texts;
            facts.clipped = facts.clipped || inClip;
            facts.fontFamilies << a.value(QLatin1String("font-family")).toString();
            if (outside(number("x"), number("y")))
                facts.textsOutside << svg.readElementText();
            --depth;
        } else if (name == QLatin1String("line")) {
            ++facts.lines;
            // Each end is tested on its own. A clip path would hide an overlong line but leave its
            // coordinates as they are, so lines must be cut to the picture before they are
            // written.
            for (const auto& [x, y] : {std::pair{"x1", "y1"}, std::pair{"x2", "y2"}})
                if (outside(number(x), number(y)))
                    facts.pointsOutside
                        << QStringLiteral("line %1,%2").arg(number(x)).arg(number(y));
        } else if (name == QLatin1String("circle") && outside(number("cx"), number("cy")) &&
                   number("r") < 50) {
            // Reached for circles with a radius under 50 whose centre lies outside. Larger circles
            // are not recorded, wherever their centre is.
            facts.pointsOutside
                << QStringLiteral("circle %1,%2").arg(number("cx")).arg(number("cy"));
        }
    }
    // A parse error also ends the loop. Its message replaces the view box, so the comparison of
    // the view box fails and shows the reason.
    if (svg.hasError())
        facts.viewBox = QStringLiteral("not XML: ") + svg.errorString();
    return facts;
}

class SceneExportTest : public QObject {
    Q_OBJECT

    MeasurementSnapshot snapshot_ = ThreeLines();
    // Built from snapshot_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    LineAnalysis analysis_ = AnalyseLines(SnapshotLines(snapshot_), std::nullopt);

    // Each call makes a new view, so the zoom steps of one row do not carry over to the next. The
    // caller owns it.
    std::unique_ptr<SceneView> View(QSize size) const {
        auto view = std::make_unique<SceneView>();
        view->resize(size);
        view->setScene(BuildAnalysisScene(snapshot_, &analysis_));
        return view;
    }

  private slots:
    void pngIsThreeTimesTheViewAndAtLeast1800WideOnWhite_data() {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("picture");
        // The factor is 3: 662 * 3 = 1986 and 650 * 3 = 1950.
        QTest::newRow("the window's default view") << QSize(662, 650) << QSize(1986, 1950);
        // Three times 400 is 1200, below the minimum width, so the factor rises to 1800 / 400 =
        // 4.5 and the height becomes 300 * 4.5 = 1350.
        QTest::newRow("a small view") << QSize(400, 300) << QSize(1800, 1350);
    }

    // The resolution must grow with the factor. At factor 3 it is 96 * 3 = 288 dots per inch, so
    // 1986 pixels print as wide as 662 at 96. PNG keeps whole dots per metre, hence a tolerance
    // and not equality.
    void pngIsThreeTimesTheViewAndAtLeast1800WideOnWhite() {
        QFETCH(QSize, view);
        QFETCH(QSize, picture);
        const auto shown = View(view);
        QImage image;
        QVERIFY(image.loadFromData(ScenePng(*shown, view), "PNG"));
        QCOMPARE(image.size(), picture);
        QVERIFY(image.width() >= kMinPictureWidth);
        // QColor also compares opacity, so a transparent background would fail here even though
        // viewers may show it as white.
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() / 3)})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::white));
        // The picture says its resolution, so it prints at the view's size.
        QVERIFY(std::abs(image.dotsPerMeterX() * 0.0254 * view.width() / (96.0 * picture.width()) -
                         1) < 1e-3);
    }

    void svgTextsAndLinesStayInsideItsViewBox_data() {
        QTest::addColumn<int>("zoomSteps");
        QTest::newRow("default view") << 0;
        QTest::newRow("zoomed in to the limit") << 40;
    }

    void svgTextsAndLinesStayInsideItsViewBox() {
        QFETCH(int, zoomSteps);
        const QSize size(662, 650);
        const auto view = View(size);
        // Zooms through the key a user would press, so the export is taken from the state the view
        // itself reached.
        for (int k = 0; k < zoomSteps; ++k)
            QTest::keyClick(view.get(), Qt::Key_Plus);
        const SvgFacts svg = Read(SceneSvg(*view, size), QSizeF(size));
        QCOMPARE(svg.viewBox, QStringLiteral("0 0 662 650"));
        // Without a text, the lists of outside texts and of font families would be empty and their
        // checks would pass unproved.
        QVERIFY(svg.texts > 0);
        QVERIFY(svg.clipped);
        QVERIFY2(svg.textsOutside.isEmpty(), qPrintable(svg.textsOutside.join(", ")));
        QVERIFY2(svg.pointsOutside.isEmpty(), qPrintable(svg.pointsOutside.join(", ")));
        // At the default zoom the three measured lines are in the picture. Zoomed in, lines may
        // fall wholly outside, so no number is demanded then.
        if (zoomSteps == 0)
            QVERIFY(svg.lines >= 3);
        // The family the view's texts are set in, by name, then the generic one.
        const QString family = QFontInfo(view->font()).family();
        // QFontInfo names the family really in use, which can differ from the one asked for. The
        // generic name after it serves a reader that lacks the font.
        for (const QString& families : svg.fontFamilies)
            QCOMPARE(families, family + QStringLiteral(", sans-serif"));
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<SceneExportTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_scene_export.moc"
