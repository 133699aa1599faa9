// The analysis window driven as the operator uses it: the 3-D view rendered
// offscreen and read pixel by pixel, the copy for a spreadsheet, the picture,
// the report and the measurement saved, and failed saves.
#include "cogcalc/ui/form3.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/ui/drawing_painter.h"
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_presentation.h"
#include "cogcalc/view/measurement_file.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/gui/application.h"
#include "common/gui/message_box.h"
#include "common/numbers/format_general.h"
#include "common/numbers/parse_decimal.h"
#include "common/text/windows1250.h"
#include "tests/cogcalc/ui/form1_driver.h"
#include "tests/common/gui/program_application.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace {

using cogcalc::SceneView;
using cogcalc::TForm3;
using cogcalc::ViewCamera;

// Three lines crossing near (15, 27, 50): line 1 is parallel to z at
// x = 10, y = 20; line 2 runs along x (tilted in z), line 3 along y.
const QStringList kThreeLines = {"10",  "20",  "0",  "10", "20", "100", //
                                 "-40", "30",  "40", "60", "30", "60",  //
                                 "30",  "-25", "45", "30", "75", "55"};

// The description's fields by object name, and what each is set to.
constexpr std::array<std::pair<const char*, const char*>, 10> kDescribed = {{
    {"editobjekt", "Rám R-17"},
    {"editzakazka", "Z-2026-117"},
    {"editzakaznik", "Vagónka Studénka"},
    {"editprotokolcislo", "P-0412"},
    {"editdatum", "18. 12. 2026"},
    {"editmeril", "Jiřina Nováková"},
    {"editpristroj", "Laser tracker T-3"},
    {"editsystem", "rámu, x podélně"},
    {"editteplota", "21,5"},
    {"editpoznamka", "σ z kalibrace 12/2026"},
}};

// Reads the fields back in the order of the typed lists: six texts per line, first point x, y, z,
// then second point x, y, z. For count 4 it reads fields 0 to 23, so the result compares directly
// with a list of 24 typed texts.
QStringList Fields(cogcalc::testing::Form1Driver& ui, int count) {
    QStringList texts;
    for (int i = 0; i < count * 6; ++i)
        texts << ui.field(i)->text();
    return texts;
}

// Places left over after typed hold "not read", which is no number. A computation that read past
// its count would therefore meet a text it cannot parse rather than a plausible zero. The list
// must not be longer than the array.
cogcalc::CoordinateTexts Texts(const QStringList& typed) {
    cogcalc::CoordinateTexts texts;
    texts.fill("not read");
    for (int i = 0; i < typed.size(); ++i)
        texts[std::size_t(i)] = typed[i].toStdString();
    return texts;
}

// The computation reports its results through a view as it goes. The tests want only the snapshot
// it returns, so this one drops what it is told.
class NoView : public cogcalc::ResultView {
    void ShowPartialResultsHeading() override {}
    void ShowResults(const cogcalc::ResultTexts&) override {}
};

// The separator given here is the one the coordinate texts and the result texts use. It has to
// agree with the program's own, so a test with decimal commas calls useSeparator(",") first and
// passes "," here as well; the default fits the "." that init() sets.
cogcalc::MeasurementSnapshot Computed(const QStringList& typed, int count,
                                      const char* separator = ".") {
    NoView view;
    return cogcalc::ComputeCentreOfGravity(Texts(typed), count, separator, view);
}

// Rounds down with floor because a plain cast rounds towards zero: a point at -0.5, just outside
// the image, would become pixel 0 and be read as if it were inside. Points are in the view's own
// units, so they match the pixels of an image grabbed at a device pixel ratio of 1.
QColor PixelAt(const QImage& image, const cogcalc::ScreenPoint& p) {
    return image.pixelColor(int(std::floor(p.x)), int(std::floor(p.y)));
}

// The text of line k in the line table's column whose header starts so.
// Four lines meeting within a few hundredths at (0, 0, 50); line 5 passes
// 33 away from it.
QStringList FourMeetOneMisses() {
    return {"0",   "0",   "0",  "0.02",  "0",    "100", //
            "-50", "0",   "50", "50",    "0.03", "50",  //
            "0",   "-50", "40", "0.01",  "50",   "60",  //
            "-50", "-50", "0",  "50.04", "50",   "100", //
            "0",   "40",  "10", "80",    "-40",  "90"};
}

// Finds a cell by its header, so a test does not depend on the order of the columns. The search
// starts at column 2 and takes the first caption that begins with the given text: "MDB" finds "MDB
// [mm]" and not "Vliv MDB na c [mm]", which begins otherwise. Running out of captions ends the
// program, which also ends the loop. Rows are numbered from 1.
QString LineCell(const QWidget* form, int k, const char* header) {
    for (int c = 2;; ++c) {
        auto* caption = form->findChild<QLabel*>(QStringLiteral("captionsloupec%1").arg(c));
        if (!caption)
            qFatal("no column %s", header);
        if (caption->text().startsWith(QString::fromUtf8(header)))
            return form->findChild<QLabel*>(QStringLiteral("labelprimka%1_%2").arg(k).arg(c))
                ->text();
    }
}

// Each test, and each row of a data-driven test, gets a new window and a new empty folder from
// init(). The file dialogs are replaced by functions that note their title in dialogs_ and return
// chosen_, and message boxes end up in shown_, so nothing waits for a user. A typical test sets
// chosen_, opens the window on a computed snapshot, clicks a button, then reads labels, pixels or
// the saved file.
class Form3Test : public QObject {
    Q_OBJECT

    std::vector<QString> shown_; // message box texts
    // Held by pointer so that init() can replace it: a file saved by one test is gone before the
    // next one looks at the folder.
    std::unique_ptr<QTemporaryDir> folder_;
    // Lives as long as the test object, unlike folder_, so settings written by one test are still
    // there for the next. A test that changes the unit and is followed by tests that expect mm has
    // to put it back.
    QTemporaryDir settingsFolder_;
    // The window under test where it stands alone. Tests that start from a TForm1 use the TForm3
    // which that window owns and leave this one unshown.
    std::unique_ptr<TForm3> form_;
    // An empty text stands for a cancelled dialog. init() does not reset it, so a test sets it
    // before it clicks a button that opens a dialog.
    QString chosen_; // what the save dialog returns
    QStringList dialogs_;

    // The cast is unchecked, so the running application object must be a common::Application;
    // main() leaves its making to RunAsProgram.
    static common::Application* app() { return static_cast<common::Application*>(qApp); }

    SceneView* view() const { return form_->sceneView(); }
    // grab() paints the view into a new image at the moment of the call, so a change made just
    // before shows without waiting for the screen to be repainted. An image taken earlier does not
    // change: after a new view is chosen it has to be taken again.
    QImage rendered() const { return view()->grab().toImage(); }

    // Ends the program when the control is missing. QVERIFY cannot be used here, because it leaves
    // the function with a plain return and this one has to return a value. The type counts in the
    // search too: a label asked for as a QLineEdit is not found.
    template <typename T = QWidget> T* control(const char* name) const {
        T* found = form_->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // The source is replaced before the refresh, so that the refresh reads the new symbol. The
    // lambda keeps its own copy of the symbol because it stays installed after this function has
    // returned. Call it before the measurement is computed and the window opened.
    void useSeparator(const char* separator) {
        const QString symbol = QString::fromLatin1(separator);
        app()->setDecimalSymbolSource([symbol] { return QString(symbol); });
        app()->refreshDecimalSeparator();
    }

    // The snapshot is set before the window is shown, so the scene is there from the first paint.
    // A failed wait marks the test as failed but returns from this helper only, and the calling
    // test goes on.
    void open(const cogcalc::MeasurementSnapshot& snapshot) {
        form_->setSnapshot(snapshot);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    // The centre of the scene on show, which is the analysis's point nearest to the lines and not
    // the T of the computation. A scene without one gives the zero vector, so a test for its
    // absence asks scene().c itself.
    Eigen::Vector3d c() const {
        const auto& scene = view()->scene();
        return scene.c.value_or(Eigen::Vector3d::Zero());
    }

    QString path(const QString& name) const { return folder_->filePath(name); }

    // A file that is missing or cannot be opened gives empty bytes. The callers check for a
    // beginning such as "%PDF", so a save that wrote nothing fails at that check.
    static QByteArray readFile(const QString& name) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

  private slots:
    void initTestCase() {
        // The settings of the tests, apart from the user's and from those of
        // any other test run at the same time.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(settingsFolder_.isValid());
        // The path has to be set before a QSettings object is made for it, because existing
        // objects do not follow a later change. Clearing then starts the run without a kept unit,
        // description or window place.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
        QSettings(QStringLiteral("mechcalc"), QStringLiteral("cogcalc")).clear();
    }

    // The order matters in one place: the separator goes back to "." before the window is made,
    // since the previous test may have left it at ",".
    void init() {
        shown_.clear();
        dialogs_.clear();
        // The lambda holds a pointer to this object, so cleanup() takes it out again. Tests
        // compare shown_ with an exact list or check that it is empty, so an unexpected message
        // fails them too.
        common::SetErrorPresenter(
            [this](const QString&, const QString& text) { shown_.push_back(text); });
        useSeparator(".");
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        form_ = std::make_unique<TForm3>();
        form_->setSaveDialog([this](QWidget*, const QString& title, const QString&) {
            dialogs_ << title;
            return chosen_;
        });
        form_->setOpenDialog([this](QWidget*, const QString& title, const QString&) {
            dialogs_ << title;
            return chosen_;
        });
        // A definite size before the window is shown. The pixel tests need room around what they
        // sample, for example a ring 40 pixels from a dot, and another test leaves a window of 780
        // by 520 in the settings.
        form_->resize(1120, 700);
    }

    // The window goes first, while the folder and the message handler it might use still exist.
    void cleanup() {
        form_.reset();
        folder_.reset();
        common::SetErrorPresenter({});
    }

    void windowIsTitledAndEveryNumberNamed() {
        open(Computed(kThreeLines, 3));
        QCOMPARE(form_->objectName(), QStringLiteral("Form3"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Analýza měření"));
        QVERIFY(form_->isWindow());
        QVERIFY(!view()->accessibleDescription().isEmpty());
        // Labels whose object name begins with "label" are taken as values and need a name for
        // screen readers; the captions are passed over. Plain text format matters because a QLabel
        // left to guess would treat a text that looks like markup as rich text.
        for (QLabel* label : form_->findChildren<QLabel*>()) {
            if (!label->objectName().startsWith(QLatin1String("label")))
                continue;
            QVERIFY2(!label->accessibleName().isEmpty(), qPrintable(label->objectName()));
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // A row per line of the count, each with its check box named for it.
        for (int k = 1; k <= 5; ++k) {
            // All five rows exist whatever the count, and those beyond it are hidden but still
            // ticked. isHidden() asks whether the row itself was hidden, so the answer does not
            // depend on whether its parents are on screen.
            auto* box = control<QCheckBox>(qPrintable(QStringLiteral("checkpouzit%1").arg(k)));
            QCOMPARE(!box->isHidden(), k <= 3);
            QVERIFY(box->isChecked());
            QCOMPARE(box->text(), QString()); // the column's header says it
            QCOMPARE(box->accessibleName(), QStringLiteral("Použít přímku %1").arg(k));
        }
        QVERIFY(!control<QLabel>("labelcentrum")->text().isEmpty());
        QCOMPARE(control<QLineEdit>("editsigma")->text(), QString());
        QCOMPARE(control<QLabel>("labelsigmau")->text(), QString());
    }

    void topViewShowsALineAlongZAsAPointAtItsXY() {
        open(Computed(kThreeLines, 3));
        QTest::mouseClick(control<QPushButton>("buttonshora"), Qt::LeftButton);
        const QColor colour = cogcalc::InkColour(cogcalc::Ink::Line, 1);
        // Asks for the camera at each call, so the same lambda gives top view positions here and
        // front view positions after the second click further down.
        const auto at = [this](double x, double y, double z) {
            return view()->drawnCamera().Project({x, y, z});
        };
        QImage image = rendered();
        const cogcalc::ScreenPoint dot = at(10, 20, 50);
        // Every point of the line lands on the same pixel.
        for (double z : {-50.0, 0.0, 100.0, 150.0}) {
            QCOMPARE(at(10, 20, z).x, dot.x);
            QCOMPARE(at(10, 20, z).y, dot.y);
        }
        // The dot of its two points (a pair's partial centre may lie over a
        // part of it in a small view).
        int dotPixels = 0;
        // Samples the 25 pixels of a 5 by 5 square round the dot. Five in the line's colour are
        // enough, which leaves room for something else drawn over part of it.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                dotPixels += PixelAt(image, {dot.x + dx, dot.y + dy}) == colour;
        QVERIFY2(dotPixels >= 5, qPrintable(QString::number(dotPixels)));
        // Sixteen points 22.5 degrees apart on a circle of radius 40. If the line were drawn as an
        // upright or level stroke through the dot, the points at k = 0, 4, 8 or 12 would lie on
        // it.
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            // Beyond the line's number, which is set beside the dot.
            const cogcalc::ScreenPoint ring = {dot.x + 40 * std::cos(a), dot.y + 40 * std::sin(a)};
            QVERIFY2(PixelAt(image, ring) != colour, qPrintable(QString::number(k)));
        }

        // From the front the same line is a long upright stroke.
        QTest::mouseClick(control<QPushButton>("buttonzepredu"), Qt::LeftButton);
        image = rendered();
        for (double z : {10.0, 30.0, 80.0})
            QVERIFY2(PixelAt(image, at(10, 20, z)) == colour, qPrintable(QString::number(z)));
        // Screen y grows downwards, so the higher point, z = 80, has the smaller y. The gap of 50
        // pixels shows a real stroke and not a dot a few pixels tall.
        QVERIFY(at(10, 20, 80).y < at(10, 20, 10).y - 50);
    }

    // Reads the single pixel where the camera puts the centre, so the marker has to lie over any
    // line or dot drawn at that place. The image is taken again after each click because each
    // button changes the projection.
    void centreMarkerStandsAtTheProjectedCentre() {
        open(Computed(kThreeLines, 3));
        for (const char* button : {"buttonizometricky", "buttonshora", "buttonzboku"}) {
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
            QCOMPARE(PixelAt(rendered(), view()->drawnCamera().Project(c())),
                     cogcalc::InkColour(cogcalc::Ink::Centre));
        }
    }

    void dragTurnsTheViewByItsAngle() {
        open(Computed(kThreeLines, 3));
        QTest::mouseClick(control<QPushButton>("buttonzepredu"), Qt::LeftButton);
        // The view turns about this point, which is drawn at half the width. A point 30 to the
        // east of it therefore lies 30 times the scale to the right of the middle in the front
        // view, and its distance from the middle measures the turn.
        const Eigen::Vector3d middle = view()->scene().middle;
        const double r = 30;
        const Eigen::Vector3d east = {middle[0] + r, middle[1], middle[2]};
        const double w = view()->drawnCamera().Width();
        QCOMPARE(view()->drawnCamera().Project(east).x - w / 2, view()->drawnCamera().Scale() * r);

        // The drag covers 60 pixels in two moves of 30. The expected angle is that of the whole
        // way, so the moves have to add up: a view that kept only the last move would have turned
        // by half as much.
        QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(view(), QPoint(130, 100));
        QTest::mouseMove(view(), QPoint(160, 100));
        QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(160, 100));
        // A turn about the vertical axis shortens the eastward offset from r to r times
        // cos(angle). The cosine is the same for a turn either way, so this checks the size of the
        // turn and not its direction.
        const double angle = 60 * ViewCamera::kRadiansPerPixel;
        QVERIFY(std::abs(view()->drawnCamera().Project(east).x - w / 2 -
                         view()->drawnCamera().Scale() * r * std::cos(angle)) < 1e-9);
        QCOMPARE(PixelAt(rendered(), view()->drawnCamera().Project(c())),
                 cogcalc::InkColour(cogcalc::Ink::Centre));

        // The wheel zooms, the double click goes back to the opening view.
        const double scale = view()->camera().Scale();
        // An angle delta of 120 is one notch of an ordinary wheel, and one notch enlarges the
        // scale by a quarter. The event is built by hand and sent straight to the view.
        QWheelEvent wheel(QPointF(50, 50), view()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &wheel);
        QVERIFY(std::abs(view()->camera().Scale() - 1.25 * scale) < 1e-9);
        QTest::mouseDClick(view(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(view()->camera().Zoom(), 1.0);
        QCOMPARE(view()->camera().Rotation(),
                 cogcalc::PresetRotation(cogcalc::ViewPreset::Isometric));
        // Keys give the views too.
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_2);
        QCOMPARE(view()->camera().Rotation(), cogcalc::PresetRotation(cogcalc::ViewPreset::Top));
    }

    // Every line's weight, redundancy, MDB and its effect on c, under captions
    // that name the unit; the redundancies add up to the degrees of freedom.
    void reliabilityOfEveryLineIsShown() {
        // The fifth line misses the others, so the adjustment has both good lines and a bad one to
        // describe.
        const QStringList typed = FourMeetOneMisses();
        open(Computed(typed, 5));
        QStringList captions;
        // Collects captions until a number is missing, so the columns have to be numbered without
        // a gap.
        for (int c = 2;
             auto* caption = form_->findChild<QLabel*>(QStringLiteral("captionsloupec%1").arg(c));
             ++c)
            captions << caption->text();
        QVERIFY2(captions.contains(QStringLiteral("MDB [mm]")), qPrintable(captions.join('|')));
        QVERIFY(captions.contains(QStringLiteral("Vliv MDB na c [mm]")));
        double redundancy = 0;
        for (int k = 1; k <= 5; ++k) {
            // Gives -1 for a cell that holds no number. An empty or worded cell then fails the
            // checks below in place of passing as zero. The comma is turned into a point first, so
            // either decimal mark can be read.
            const auto number = [&](const char* header) {
                const QString text = LineCell(form_.get(), k, header);
                bool ok = false;
                const double value = QString(text).replace(',', '.').toDouble(&ok);
                return ok ? value : -1;
            };
            QVERIFY(number("Váha") >= 0.5);
            QVERIFY(number("MDB") > 0);
            QVERIFY(number("Vliv MDB") > 0);
            redundancy += number("Redundance");
        }
        // Each line fixes the centre in two directions across itself, so five lines give 10
        // conditions for 3 unknowns and leave 7 degrees of freedom. The tolerance covers the
        // rounding of the five cells: at two decimals, for instance, they could be off by 5 times
        // 0.005 = 0.025 together.
        QVERIFY2(std::fabs(redundancy - 7) <= 0.03, qPrintable(QString::number(redundancy)));
    }

    void outlierLineIsHighlightedAndMarked() {
        const QStringList typed = FourMeetOneMisses();
        open(Computed(typed, 5));
        QStringList marks;
        for (int k = 1; k <= 5; ++k)
            marks << LineCell(form_.get(), k, "Odlehlá");
        QCOMPARE(marks, QStringList({"ne", "ne", "ne", "ne", "ano"}));
        QVERIFY(view()->scene().lines[4].outlier);

        // The halo shows on both sides of the flagged line, and only there.
        QTest::mouseClick(control<QPushButton>("buttonzepredu"), Qt::LeftButton);
        const QImage image = rendered();
        const QColor halo(0xff, 0xa0, 0xa0);
        // Counts the halo pixels at eight places: four positions along the line, each 3 pixels off
        // to either side. A level line from (0, 0) to (100, 0) is sampled at (10, 3) and (10, -3),
        // then at 20, 80 and 90. The middle part is left out because that is where the lines
        // cross. The line must not be seen end on, since its length on screen is a divisor.
        auto besides = [&](const cogcalc::SceneLine& line) {
            const cogcalc::ScreenPoint a = view()->drawnCamera().Project(line.from);
            const cogcalc::ScreenPoint b = view()->drawnCamera().Project(line.to);
            const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
            int found = 0;
            for (double t : {0.1, 0.2, 0.8, 0.9})
                for (double side : {-3.0, 3.0})
                    found += PixelAt(image, {a.x + t * dx - side * dy / length,
                                             a.y + t * dy + side * dx / length}) == halo;
            return found;
        };
        // Another line or a pair's perpendicular may cross a sample point.
        QVERIFY(besides(view()->scene().lines[4]) >= 7);
        for (int k = 0; k < 4; ++k)
            QVERIFY(besides(view()->scene().lines[std::size_t(k)]) <= 1);
    }

    // At the default framing, as the window draws it with its own font: every
    // line's drawn stretch and number inside the view, no label on another.
    void defaultFramingShowsEveryLineAndLabelClear_data() {
        QTest::addColumn<QStringList>("typed");
        // The sample measurement (examples/vstup.dat) and the same with
        // coordinates off by up to 2 mm.
        const QStringList example = {"0",   "0",   "0",   "400", "300", "200", //
                                     "400", "0",   "0",   "0",   "300", "200", //
                                     "200", "0",   "200", "200", "300", "0",   //
                                     "0",   "300", "0",   "400", "0",   "200", //
                                     "400", "150", "50",  "0",   "150", "150"};
        const QStringList noisy = {"1.2",   "-0.7",  "0.4",   "399.1", "301.6", "200.9", //
                                   "401.8", "0.3",   "-1.1",  "0.6",   "298.7", "201.4", //
                                   "199.2", "1.5",   "200.6", "201.7", "299.4", "-0.8",  //
                                   "-0.9",  "300.8", "1.9",   "400.5", "-1.3",  "198.8", //
                                   "398.6", "151.2", "49.1",  "1.4",   "148.9", "150.7"};
        QTest::newRow("the example") << example;
        QTest::newRow("a noisy measurement") << noisy;
    }
    void defaultFramingShowsEveryLineAndLabelClear() {
        QFETCH(QStringList, typed);
        open(Computed(typed, 5));
        for (const char* button :
             {"buttonizometricky", "buttonzepredu", "buttonshora", "buttonzboku"}) {
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
            // Works on the drawing as laid out for the view's size, with boxes and positions as
            // numbers, so overlaps are calculated and not looked for in pixels.
            const cogcalc::ViewDrawing drawing = view()->drawing(QSizeF(view()->size()));
            for (const cogcalc::SceneLine& line : view()->scene().lines)
                for (const Eigen::Vector3d* end : {&line.from, &line.to}) {
                    const cogcalc::ScreenPoint p = drawing.camera.Project(*end);
                    QVERIFY2(
                        drawing.plot.contains(Eigen::Vector2d(p.x, p.y)),
                        qPrintable(QStringLiteral("%1: line %2").arg(button).arg(line.number)));
                }
            const std::vector<cogcalc::DrawnLabel> labels = drawing.PlotLabels();
            // Five lines and seven labels: the count is fixed, so a label left out for want of
            // room fails here, where the overlap checks alone would pass all the more easily.
            QCOMPARE(labels.size(), std::size_t(7));
            for (std::size_t i = 0; i < labels.size(); ++i) {
                QVERIFY2(drawing.plot.contains(labels[i].box), labels[i].text.c_str());
                // The legend is optional. Where there is one, it counts as taken space and no
                // label may touch it.
                if (drawing.legend)
                    QVERIFY(!cogcalc::BoxesOverlap(labels[i].box, *drawing.legend));
                // Comparing only with the labels before it takes each pair once, 21 pairs for
                // seven labels.
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY2(!cogcalc::BoxesOverlap(labels[i].box, labels[j].box),
                             qPrintable(
                                 QStringLiteral("%1: %2 on %3")
                                     .arg(button, labels[i].text.c_str(), labels[j].text.c_str())));
            }
        }
    }

    void weakGeometryIsWarnedOfInPlainWords_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("weak");
        QTest::newRow("three lines well apart") << kThreeLines << false;
        // Lines 5 degrees apart (tan 5° = 0.0875): below the 10 degrees of a sound crossing.
        QTest::newRow("two lines 5 degrees apart")
            << QStringList{"0", "0", "0", "0", "0", "100", "10", "0", "0", "10", "8.75", "100"}
            << true;
    }
    void weakGeometryIsWarnedOfInPlainWords() {
        QFETCH(QStringList, typed);
        QFETCH(bool, weak);
        // The count follows from the texts at six per line: 12 texts make two lines.
        open(Computed(typed, int(typed.size()) / 6));
        QLabel* warning = control<QLabel>("labelvarovani");
        QCOMPARE(warning->isVisible(), weak);
        // The warning constant is given by pointer and length, which does not rely on a
        // terminating zero. The label has to be empty, not just hidden, when there is nothing to
        // warn of.
        QCOMPARE(warning->text(),
                 weak ? QString::fromUtf8(cogcalc::kWeakGeometryWarning.data(),
                                          qsizetype(cogcalc::kWeakGeometryWarning.size()))
                      : QString());
        // A warning does not take the result away: the centre is shown for the row with the narrow
        // angle too.
        QVERIFY(!control<QLabel>("labelcentrum")->text().isEmpty());
    }

    void analysisThatCannotBeMadeSaysWhyAndTheRestStillWorks() {
        // Two lines 1e-7 rad apart: the existing computation finds their
        // partial centre, but no single nearest point is defined.
        open(Computed({"0", "0", "0", "0", "0", "1", "1", "0", "0", "1", "1E-7", "1"}, 2));
        QLabel* warning = control<QLabel>("labelvarovani");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(),
                 QStringLiteral("Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám "
                                "není určen."));
        QCOMPARE(control<QLabel>("labelcentrum")->text(), QString());
        QCOMPARE(LineCell(form_.get(), 1, "Reziduum"), QString());
        // Copying needs the figures of an analysis, so it is switched off. The scene, the report
        // and the saved coordinates do not need one and are checked to be there.
        QVERIFY(!control<QPushButton>("buttonkopirovat")->isEnabled());
        QVERIFY(!view()->scene().c.has_value());
        QCOMPARE(view()->scene().lines.size(), std::size_t(2));
        chosen_ = path(QStringLiteral("m.pdf"));
        QTest::mouseClick(control<QPushButton>("buttonprotokol"), Qt::LeftButton);
        QVERIFY(readFile(chosen_).startsWith("%PDF"));
        chosen_ = path(QStringLiteral("m.dat"));
        QTest::mouseClick(control<QPushButton>("buttonmereni"), Qt::LeftButton);
        // A point is saved as four rows, its number and then x, y and z, each ended by a carriage
        // return and a line feed.
        QVERIFY(readFile(chosen_).startsWith("1\r\n0\r\n0\r\n0\r\n"));
        QVERIFY(shown_.empty());
    }

    void copyPastesAsATableWithTheLocaleSeparator() {
        // Set before the measurement is computed, so the snapshot, the window and the copied text
        // agree on the comma.
        useSeparator(",");
        open(Computed(kThreeLines, 3, ","));
        QTest::mouseClick(control<QPushButton>("buttonkopirovat"), Qt::LeftButton);
        // The text ends with a line end, so the split leaves an empty last item. It is checked
        // first and then left out when the row names are gathered.
        const QStringList rows = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(rows.last(), QString());
        QStringList names;
        for (const QString& row : rows.mid(0, rows.size() - 1))
            names << row.section('\t', 0, 0);
        // Today's row names first in their rows; the vectors, the single
        // values, an empty line, then the lines.
        for (const char* name :
             {"Těžiště MNČ", "Nejistota u", "Rozšířená nejistota U", "s0", "Stupně volnosti",
              "k (95 %)", "k (souřadnice)", "Číslo podmíněnosti", "Nejmenší úhel přímek [°]",
              "Vzdálenost T od MNČ"})
            QVERIFY2(names.contains(QString::fromUtf8(name)), name);
        QCOMPARE(rows[0], QStringLiteral("Veličina\tx\ty\tz\tJednotka"));
        QVERIFY(rows.contains(QStringLiteral("Veličina\tHodnota\tJednotka")));
        // The first empty row parts the values from the table of lines, so the row after it is
        // that table's header. The row count is then tied to this place: header, three lines and
        // the empty item after the final line end.
        const qsizetype lines = rows.indexOf(QString()) + 1;
        QCOMPARE(rows[lines], QStringLiteral("Přímka\tPoužita\tReziduum [mm]\tPosun c bez "
                                             "přímky [mm]\tTestová statistika\tP\tOdlehlá\t"
                                             "Váha\tRedundance\tMDB [mm]\tVliv MDB na c [mm]"));
        QCOMPARE(rows.size(), lines + 1 + 3 + 1); // the header, three lines, the final line end
        const QStringList centre = rows[1].split('\t');
        QCOMPARE(centre.size(), 5);
        QCOMPARE(centre[4], QStringLiteral("mm"));
        for (int k = 0; k < 3; ++k) {
            // A number has either a comma or no decimal mark at all, as a whole number would. A
            // point would make a spreadsheet with a decimal comma take the cell for text.
            QVERIFY2(centre[k + 1].contains(',') || !centre[k + 1].contains('.'),
                     qPrintable(centre[k + 1]));
            // Full precision: the very double of the analysis.
            const double read =
                std::strtod(QString(centre[k + 1]).replace(',', '.').toUtf8().constData(), nullptr);
            QCOMPARE(read, c()[k]);
        }
        // Three lines give 6 conditions for 3 unknowns, which leaves 3. The number has no unit,
        // but its tab is still there, so the row has as many columns as its header.
        QVERIFY(rows.contains(QStringLiteral("Stupně volnosti\t3\t")));
        const QStringList first = rows[lines + 1].split('\t');
        // Eleven cells match the eleven headers above, so index 1 is "Použita" and index 6 is
        // "Odlehlá".
        QCOMPARE(first.size(), 11);
        QCOMPARE(first[0], QStringLiteral("1"));
        QCOMPARE(first[1], QStringLiteral("ano"));
        QCOMPARE(first[6], QStringLiteral("ne"));
    }

    void sigmaFieldAddsTheStatedUncertainty() {
        useSeparator(",");
        open(Computed(kThreeLines, 3, ","));
        QLineEdit* sigma = control<QLineEdit>("editsigma");
        QLabel* u = control<QLabel>("labelsigmau");
        // The result appears without a press of Enter or a button: the field is read as it is
        // typed into. The ellipsoid in the view and the factor k come with it.
        cogcalc::testing::Form1Driver::type(sigma, QStringLiteral("0,5"));
        QVERIFY(u->text().startsWith('('));
        QVERIFY(u->text().contains(','));
        QVERIFY(view()->scene().sigmaEllipsoid.has_value());
        QVERIFY(!control<QLabel>("labelsigmak95")->text().isEmpty());
        // Either decimal mark states the same σ, whatever the locale's.
        const QString withComma = u->text();
        cogcalc::testing::Form1Driver::type(sigma, QStringLiteral("0.5"));
        QCOMPARE(u->text(), withComma);
        const QString rule =
            QString::fromUtf8(cogcalc::kSigmaRule.data(), qsizetype(cogcalc::kSigmaRule.size()));
        // The σ rows stand only with a σ; a σ that breaks the rule is told
        // among the messages at the top, and its rows go.
        const char* sigmaRows[] = {"labelsigmau",           "captionsigmau", "labelsigmapolosirky",
                                   "captionsigmapolosirky", "labelsigmak95", "captionsigmak95"};
        for (const char* row : sigmaRows)
            QVERIFY2(!control(row)->isHidden(), row);
        // This label also carries the geometry warnings. The three lines used here give none, so
        // its text can be compared with the σ message alone.
        QLabel* messages = control<QLabel>("labelvarovani");
        // One case for each way to break the rule: no number, negative, zero, and both decimal
        // marks in one number. Accepting either mark does not mean accepting both at once.
        for (const char* typed : {"abc", "-1", "0", "0,1.5"}) {
            cogcalc::testing::Form1Driver::type(sigma, QString::fromLatin1(typed));
            const QString told = rule + QStringLiteral(", ne „%1“.").arg(QLatin1String(typed));
            QCOMPARE(messages->text(), told);
            QCOMPARE(messages->accessibleName(), told);
            QVERIFY(!messages->isHidden());
            for (const char* row : sigmaRows)
                QVERIFY2(control(row)->isHidden(), row);
            QVERIFY(!view()->scene().sigmaEllipsoid.has_value());
        }
        // An empty field is not an error: it means that no σ is stated, so both the σ rows and the
        // message go away.
        cogcalc::testing::Form1Driver::type(sigma, QString());
        QCOMPARE(u->text(), QString());
        QVERIFY(messages->isHidden());
        for (const char* row : sigmaRows)
            QVERIFY2(control(row)->isHidden(), row);
        QVERIFY(shown_.empty());
    }

    void svgHoldsOneElementPerLine() {
        open(Computed(kThreeLines, 3));
        QXmlStreamReader svg(form_->pictureBytes(true));
        // Grouped by colour because an element in the picture carries no line number. The stroke
        // colour is what ties it to a line of the scene.
        std::map<QString, std::vector<std::array<double, 4>>> lines; // by stroke colour
        // The reader counts as at its end once it meets an error, so broken XML ends the loop as
        // well. That is why the error is asked for afterwards.
        while (!svg.atEnd()) {
            svg.readNext();
            if (svg.isStartElement() && svg.name() == QLatin1String("line")) {
                const QXmlStreamAttributes a = svg.attributes();
                const auto at = [&a](const char* name) {
                    return a.value(QLatin1String(name)).toDouble();
                };
                lines[a.value(QLatin1String("stroke")).toString()].push_back(
                    {at("x1"), at("y1"), at("x2"), at("y2")});
            }
        }
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        // Each line is one straight stroke from end to end of it as drawn
        // (its colour's other element is its sample in the legend).
        const cogcalc::ViewCamera camera = view()->drawnCamera();
        for (const cogcalc::SceneLine& line : view()->scene().lines) {
            // A colour that is not in the picture gives an empty list here, so the count below
            // stays 0 and the check fails in the ordinary way.
            const auto& drawn = lines[cogcalc::InkColour(cogcalc::Ink::Line, line.number).name()];
            const cogcalc::ScreenPoint from = camera.Project(line.from),
                                       to = camera.Project(line.to);
            // Counts the elements whose two ends lie within 0.01 of the projected ends, in the
            // same direction. Exactly one must match: none would mean that the line was cut into
            // pieces, two that it was drawn twice.
            int whole = 0;
            for (const auto& xy : drawn)
                whole += std::abs(xy[0] - from.x) < 0.01 && std::abs(xy[1] - from.y) < 0.01 &&
                         std::abs(xy[2] - to.x) < 0.01 && std::abs(xy[3] - to.y) < 0.01;
            QCOMPARE(whole, 1);
        }
    }

    void reportHoldsTheCentreAndTheCoordinatesAsText() {
        open(Computed(kThreeLines, 3));
        const QString name = path(QStringLiteral("protokol.pdf"));
        chosen_ = name;
        QTest::mouseClick(control<QPushButton>("buttonprotokol"), Qt::LeftButton);
        QCOMPARE(dialogs_, QStringList({"Uložit protokol"}));
        QVERIFY(readFile(name).startsWith("%PDF"));
#ifdef _WIN32
        // Poppler's Linux tools cannot be started from under Wine.
        QSKIP("the report's text is read back outside Wine (test report_pdf_from_windows)");
#endif
        // Needs the pdftotext tool on the path. The name "-" sends its text to standard output, so
        // no second file appears in the folder.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {name, QStringLiteral("-")});
        QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext did not finish");
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Protokol měření polohy těžiště")));
        QVERIFY(text.contains(QStringLiteral("Protokol vytvořen")));
        // c as the window's panel shows it, rounded for reading.
        const QString centre = control<QLabel>("labelcentrum")->text();
        // The emptiness is tested first because a search for an empty text succeeds in any report.
        QVERIFY2(!centre.isEmpty() && text.contains(centre), qPrintable(centre));
        for (const char* typed : {"-40", "-25", "75", "100"})
            QVERIFY2(text.contains(QLatin1String(typed)), typed);
        // The window's T in the report's words, never the window's texts.
        const cogcalc::MeasurementSnapshot snapshot = Computed(kThreeLines, 3);
        QVERIFY(!text.contains(QString::fromStdString(snapshot.texts.centre)));
        QVERIFY(text.contains(QStringLiteral("Těžiště T")));
        QVERIFY(text.contains(QStringLiteral("Odchylka přímky 3 [mm]")));
        QVERIFY(shown_.empty());
    }

    // A warning never leaves the report: each line the window warns with is
    // in the report's text (pdftotext joins the lines that the page wraps).
    void everyWarningOfTheWindowIsInTheReport_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("two lines 5 degrees apart")
            << QStringList{"0", "0", "0", "0", "0", "100", "10", "0", "0", "10", "8.75", "100"};
        QTest::newRow("line 3 far from the others") << QStringList{
            "0",  "0",   "0",  "0",  "0",  "100", "-50", "0",   "40", "50", "0",  "60",
            "30", "-50", "45", "30", "50", "55",  "-50", "-50", "0",  "50", "50", "100"};
    }
    void everyWarningOfTheWindowIsInTheReport() {
        QFETCH(QStringList, typed);
        open(Computed(typed, int(typed.size()) / 6));
        const QString warned = control<QLabel>("labelvarovani")->text();
        // Without this check an empty warning would leave nothing to look for, and the loop at the
        // end would pass for any report.
        QVERIFY(!warned.isEmpty());
        chosen_ = path(QStringLiteral("varovani.pdf"));
        QTest::mouseClick(control<QPushButton>("buttonprotokol"), Qt::LeftButton);
#ifdef _WIN32
        // Poppler's Linux tools cannot be started from under Wine.
        QSKIP("the report's text is read back outside Wine (test report_pdf_from_windows)");
#endif
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chosen_, "-"});
        QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext did not finish");
        // simplified() turns each run of spaces and line ends into one space, in the report and in
        // the warning alike. A warning wrapped over two lines of the page is then found as one
        // stretch of text.
        const QString report = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        for (const QString& line : warned.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(report.contains(line.simplified()), qPrintable(line));
    }

    void pictureByTheNamesExtension() {
        open(Computed(kThreeLines, 3));
        // The extension is recognised in capitals too, and a name without one gives a PNG. Each
        // file is read back under the very name the dialog returned, so nothing may be appended to
        // it.
        for (const char* file : {"obraz.png", "obraz.SVG", "obraz"}) {
            chosen_ = path(QLatin1String(file));
            QTest::mouseClick(control<QPushButton>("buttonobrazek"), Qt::LeftButton);
            const QByteArray bytes = readFile(chosen_);
            if (QByteArray(file).endsWith(".SVG"))
                QVERIFY2(bytes.contains("<svg"), file);
            else
                QVERIFY2(bytes.startsWith("\x89PNG"), file);
        }
        QImage image;
        QVERIFY(image.load(path(QStringLiteral("obraz.png"))));
        // Three times the view's pixels, and at least 1800 wide (the view of
        // a window on a small screen is narrow), on white.
        const double scale = std::max(3.0, 1800.0 / view()->width());
        QVERIFY(std::abs(image.width() - scale * view()->width()) <= 1);
        QVERIFY(std::abs(image.height() - scale * view()->height()) <= 1);
        QVERIFY(image.width() >= 1800);
        QCOMPARE(image.pixelColor(image.width() - 1, 0), QColor(Qt::white));
        QVERIFY(shown_.empty());
    }

    void savedMeasurementLoadsIntoAFreshWindow() {
        useSeparator(",");
        // The texts cover a decimal comma, a plain integer, a negative number and an exponent.
        // They are compared as texts after loading, so "5E-7" must not come back as 0,0000005.
        const QStringList typed = {"10,5", "20",  "0",  "10,5", "20",    "100", //
                                   "-40",  "30",  "40", "60",   "30,25", "60",  //
                                   "30",   "-25", "45", "30",   "75",    "5E-7"};
        open(Computed(typed, 3, ","));
        chosen_ = path(QStringLiteral("mereni.dat"));
        QTest::mouseClick(control<QPushButton>("buttonmereni"), Qt::LeftButton);
        QVERIFY(shown_.empty());
        QVERIFY(readFile(chosen_).startsWith("1\r\n10,5\r\n20\r\n0\r\n2\r\n"));

        cogcalc::TForm1 fresh;
        cogcalc::testing::Form1Driver ui(&fresh);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        // The count is chosen by hand before the load, so that the three lines have their fields.
        ui.pick(3);
        // Edit 25 takes the name of the file, and Button1 loads it.
        cogcalc::testing::Form1Driver::type(ui.edit(25), chosen_);
        ui.click(QStringLiteral("Button1"));
        QVERIFY(shown_.empty());
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(ui.field(i)->text(), typed[i]);
        // and it computes the same T.
        ui.click(QStringLiteral("Button2"));
        QCOMPARE(ui.label(QStringLiteral("finalvystup"))->text(),
                 QString::fromStdString(Computed(typed, 3, ",").texts.centre));
    }

    void failedSaveReportsTheFilesMessageAndLeavesNoFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Each of the three save buttons is tried with two names: one in a folder that does not
        // exist, and one that is itself a folder. Both have to fail when the file is opened for
        // writing.
        for (const char* button : {"buttonobrazek", "buttonprotokol", "buttonmereni"}) {
            QTest::newRow(qPrintable(QString(button) + " missing folder"))
                << button << "chybí/soubor.x"
                << "Invalid filename.";
            QTest::newRow(qPrintable(QString(button) + " a folder")) << button << "složka"
                                                                     << "File access denied.";
        }
    }

    void failedSaveReportsTheFilesMessageAndLeavesNoFile() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Made for both cases. In the first it only stands by, since the name points into the
        // folder "chybí", which nobody creates.
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("složka")));
        open(Computed(kThreeLines, 3));
        chosen_ = path(name);
        QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);
        // Exactly one message, so a failure may not be reported twice.
        QCOMPARE(QStringList(shown_.begin(), shown_.end()), QStringList({message}));
        // Nothing beside the folder that was there.
        QCOMPARE(
            QDir(folder_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"složka"}));
        QVERIFY(QDir(path(QStringLiteral("složka"))).isEmpty());
    }

    void measurementWindowOpensOneAnalysisWindowOnDemand() {
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        auto* button = ui.control<QPushButton>(QStringLiteral("buttonanalyza"));
        QCOMPARE(button->text(), QStringLiteral("Analýza a 3D pohled..."));
        QVERIFY(!button->isVisible());
        ui.pick(3);
        ui.typeCoordinates(kThreeLines);
        ui.click(QStringLiteral("Button2"));
        QVERIFY(button->isVisible());
        // Made on first use only.
        QVERIFY(form1.findChildren<TForm3*>().isEmpty());

        ui.click(QStringLiteral("buttonanalyza"));
        QList<TForm3*> windows = form1.findChildren<TForm3*>();
        QCOMPARE(windows.size(), 1);
        TForm3* form3 = windows[0];
        QVERIFY(form3->isVisible());
        QVERIFY(form3->isWindow());
        QCOMPARE(form3->parentWidget(), &form1);
        // Hiding stands for the user closing the window. The second click has to show the same
        // object again, which the comparison of the two lists of pointers proves.
        form3->hide();
        ui.click(QStringLiteral("buttonanalyza"));
        QCOMPARE(form1.findChildren<TForm3*>(), windows);
        QVERIFY(form3->isVisible());
        QVERIFY(shown_.empty());
    }

    // The measurement window computed kThreeLines and opened the analysis
    // window; the driver stays for typing into the fields.
    TForm3* openFromMeasurementWindow(cogcalc::TForm1& form1, cogcalc::testing::Form1Driver& ui,
                                      const QStringList& typed = kThreeLines) {
        form1.show();
        // Returns null in place of using QVERIFY, which cannot leave a function that returns a
        // value. The callers check the pointer before they go on.
        if (!QTest::qWaitForWindowExposed(&form1))
            return nullptr;
        ui.pick(int(typed.size()) / 6);
        ui.typeCoordinates(typed);
        ui.click(QStringLiteral("Button2"));
        ui.click(QStringLiteral("buttonanalyza"));
        // The window belongs to form1 and goes with it, so the pointer is valid only as long as
        // the test's form1 is. It replaces the save dialog but not the open dialog, and it notes
        // no titles; a test that opens files installs its own.
        TForm3* form3 = form1.findChild<TForm3*>();
        if (form3)
            form3->setSaveDialog(
                [this](QWidget*, const QString&, const QString&) { return chosen_; });
        return form3;
    }

    // Takes the window as a parameter, because the tests that use it look at the one owned by a
    // TForm1 and not at form_.
    static QString LabelText(const TForm3* form3, const char* name) {
        return form3->findChild<QLabel*>(QLatin1String(name))->text();
    }

    // Saved with σ, a unit, a left-out line and a description; everything
    // changed; opened again: all of it as it was, the coordinates as typed.
    void measurementSavedWholeOpensAsItWas() {
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        // Several texts have zeros that a number would lose, such as "10.0" beside "10" and
        // "50.50". If the file kept numbers and not the typed texts, the comparison after opening
        // would fail.
        const QStringList typed = {"10.0", "20.00", "0",  "10", "20", "100.0", //
                                   "-40",  "30",    "40", "60", "30", "60",    //
                                   "30",   "-25",   "45", "30", "75", "55",    //
                                   "12",   "-30",   "50", "12", "70", "50.50"};
        TForm3* form3 = openFromMeasurementWindow(form1, ui, typed);
        QVERIFY(form3);
        form3->setOpenDialog([this](QWidget*, const QString& title, const QString&) {
            dialogs_ << title;
            return chosen_;
        });
        auto edit = [form3](const char* name) {
            return form3->findChild<QLineEdit*>(QLatin1String(name));
        };
        auto box = [form3](int line) {
            return form3->findChild<QCheckBox*>(QStringLiteral("checkpouzit%1").arg(line));
        };
        cogcalc::testing::Form1Driver::type(edit("editsigma"), QStringLiteral("0.05"));
        cogcalc::testing::Form1Driver::type(edit("editjednotka"), QStringLiteral("cm"));
        QTest::mouseClick(box(3), Qt::LeftButton);
        QVERIFY(!box(3)->isChecked());
        for (const auto& [name, text] : kDescribed)
            edit(name)->setText(QString::fromUtf8(text));
        chosen_ = path(QStringLiteral("mereni.dat"));
        QTest::mouseClick(form3->findChild<QPushButton*>(QStringLiteral("buttonmereni")),
                          Qt::LeftButton);
        QVERIFY(shown_.empty());

        // Everything changed: another count, fields, σ, unit, lines, description.
        ui.pick(3);
        ui.typeCoordinates({"1", "2", "3"});
        cogcalc::testing::Form1Driver::type(edit("editsigma"), QStringLiteral("0.2"));
        cogcalc::testing::Form1Driver::type(edit("editjednotka"), QStringLiteral("mm"));
        QTest::mouseClick(box(3), Qt::LeftButton);
        QTest::mouseClick(box(1), Qt::LeftButton);
        for (const auto& [name, text] : kDescribed)
            edit(name)->setText(QStringLiteral("jiné"));

        QTest::mouseClick(form3->findChild<QPushButton*>(QStringLiteral("buttonotevrit")),
                          Qt::LeftButton);
        // The message is chosen with the same condition because front() must not be called on an
        // empty vector.
        QVERIFY2(shown_.empty(), shown_.empty() ? "" : qPrintable(shown_.front()));
        QCOMPARE(dialogs_.last(), QStringLiteral("Otevřít měření"));
        // The selector's index is the count itself, so index 4 means four lines.
        QCOMPARE(ui.selector()->currentIndex(), 4);
        QCOMPARE(Fields(ui, 4), typed);
        QCOMPARE(edit("editsigma")->text(), QStringLiteral("0.05"));
        QCOMPARE(edit("editjednotka")->text(), QStringLiteral("cm"));
        for (int line = 1; line <= 4; ++line)
            QCOMPARE(box(line)->isChecked(), line != 3);
        for (const auto& [name, text] : kDescribed)
            QCOMPARE(edit(name)->text(), QString::fromUtf8(text));
        // The analysis follows what was opened: three lines, line 3 out.
        QTRY_COMPARE_WITH_TIMEOUT(form3->analysis()->lines.size(), std::size_t(3), 1000);
        QCOMPARE(form3->usedLines(), (std::array<bool, 5>{true, true, false, true, true}));

        // A plain coordinate file opens too: coordinates at the selector's
        // count, every line in use, the measurement's description empty.
        QFile plain(path(QStringLiteral("vstup.dat")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // Four points of four rows each, which make two lines and fill fields 0 to 11. These rows
        // end with a plain line feed, while saved files have a carriage return as well, and both
        // are read. No count is stated, so the selector stays at 4 and field 12 is left empty.
        plain.write("1\n1\n2\n3\n2\n1\n2\n30\n3\n-5\n7\n9\n4\n50\n7\n9\n");
        plain.close();
        chosen_ = plain.fileName();
        QTest::mouseClick(form3->findChild<QPushButton*>(QStringLiteral("buttonotevrit")),
                          Qt::LeftButton);
        QVERIFY(shown_.empty());
        QCOMPARE(ui.field(0)->text(), QStringLiteral("1"));
        QCOMPARE(ui.selector()->currentIndex(), 4);
        QCOMPARE(ui.field(12)->text(), QString()); // suspension 3: past the file's end
        for (int line = 1; line <= 5; ++line)
            QVERIFY(box(line)->isChecked());
        for (const char* name :
             {"editobjekt", "editzakazka", "editzakaznik", "editprotokolcislo", "editpoznamka"})
            QCOMPARE(edit(name)->text(), QString());
        // The date is not left empty like the other fields of the measurement, but filled in anew.
        QVERIFY(!edit("editdatum")->text().isEmpty()); // today
        QCOMPARE(edit("editmeril")->text(), QStringLiteral("Jiřina Nováková"));
        QCOMPARE(edit("editsystem")->text(), QStringLiteral("rámu, x podélně"));
        // The unit is kept in the settings, which later tests share. Those tests expect captions
        // in mm.
        cogcalc::testing::Form1Driver::type(edit("editjednotka"), QStringLiteral("mm")); // kept
    }

    // A section that cannot be taken as it stands is refused with a Czech
    // message naming its line, and changes nothing.
    void malformedMeasurementChangesNothing_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("message");
        // The numbers in the messages follow from the file the test builds: 40 rows of
        // coordinates, the marker as row 41, then the section. "pocet" stands in row 42 and
        // whatever follows it in row 43.
        QTest::newRow("bad σ") << QByteArray("pocet=3\nsigma=abc\n")
                               << QStringLiteral("Soubor měření, řádek 43: Nejistota σ musí být "
                                                 "kladné číslo (s desetinnou čárkou nebo "
                                                 "tečkou), ne „abc“.");
        QTest::newRow("wrong count")
            << QByteArray("pocet=6\n")
            << QStringLiteral("Soubor měření, řádek 42: počet zavěšení „6“ není "
                              "2 až 5.");
        QTest::newRow("lines beyond the count")
            << QByteArray("pocet=2\nprimky=1 3\n")
            << QStringLiteral("Soubor měření, řádek 43: přímky v použití „1 3“ nejsou různá "
                              "čísla přímek 1 až 2.");
        // The row has 9000 letters after "poznamka=", which is more than the 8192 allowed.
        QTest::newRow("huge line")
            << QByteArray("pocet=3\npoznamka=") + QByteArray(9000, 'a') + "\n"
            << QStringLiteral("Soubor měření, řádek 43: řádek je delší než 8192 znaků.");
    }

    void malformedMeasurementChangesNothing() {
        QFETCH(QByteArray, section);
        QFETCH(QString, message);
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        TForm3* form3 = openFromMeasurementWindow(form1, ui);
        QVERIFY(form3);
        form3->setOpenDialog([this](QWidget*, const QString&, const QString&) { return chosen_; });
        auto* objekt = form3->findChild<QLineEdit*>(QStringLiteral("editobjekt"));
        objekt->setText(QStringLiteral("Rám 7"));
        QByteArray bytes;
        // Forty rows are ten points, enough for five lines. They can be read as coordinates and
        // differ from what the fields hold, so a loader that took them in before it reached the
        // bad section would show in the fields.
        for (int i = 0; i < 40; ++i)
            bytes += "5\n";
        // The marker is text outside plain ASCII handling, so it is written in the Windows-1250
        // bytes of the file and not as UTF-8.
        bytes += QByteArray::fromStdString(common::Utf8ToWindows1250(cogcalc::kMeasurementMarker));
        bytes += "\n" + section;
        QFile file(path(QStringLiteral("spatne.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        chosen_ = file.fileName();
        QTest::mouseClick(form3->findChild<QPushButton*>(QStringLiteral("buttonotevrit")),
                          Qt::LeftButton);
        // One message and no more: the first fault ends the reading. The checks after it cover the
        // coordinates, the description and the count, which all have to be as they were.
        QCOMPARE(shown_, std::vector<QString>{message});
        QCOMPARE(Fields(ui, 3), kThreeLines);
        QCOMPARE(objekt->text(), QStringLiteral("Rám 7"));
        QCOMPARE(ui.selector()->currentIndex(), 3);
        shown_.clear();
    }

    // Another coordinate file loaded: the measurement's own fields emptied,
    // the workplace's kept.
    void loadingAnotherFileEmptiesTheMeasurementsDescription() {
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        TForm3* form3 = openFromMeasurementWindow(form1, ui);
        QVERIFY(form3);
        auto edit = [form3](const char* name) {
            return form3->findChild<QLineEdit*>(QLatin1String(name));
        };
        for (const auto& [name, text] : kDescribed)
            edit(name)->setText(QString::fromUtf8(text));
        QFile plain(path(QStringLiteral("vstup.dat")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("1\n1\n2\n3\n");
        plain.close();
        // Loads through the measurement window's own field and button and not through the analysis
        // window's dialog, so the news of a new file has to reach the other window.
        cogcalc::testing::Form1Driver::type(ui.edit(25), plain.fileName());
        ui.click(QStringLiteral("Button1"));
        QVERIFY(shown_.empty());
        for (const auto& [name, text] : kDescribed) {
            // The names are compared as string_view because they are plain character pointers: ==
            // on those would compare addresses and not letters.
            const bool kept =
                std::string_view(name) == "editmeril" || std::string_view(name) == "editpristroj" ||
                std::string_view(name) == "editsystem" || std::string_view(name) == "editteplota";
            if (std::string_view(name) == "editdatum")
                QVERIFY(edit(name)->text() != QString::fromUtf8(text));
            else
                QCOMPARE(edit(name)->text(), kept ? QString::fromUtf8(text) : QString());
        }
    }

    // The window analyses what the fields hold, within the pause of a
    // typist, and says when T no longer belongs to them.
    void followsTheFieldsAndSaysWhenTIsStale() {
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        TForm3* form3 = openFromMeasurementWindow(form1, ui);
        QVERIFY(form3);
        const QString computed = LabelText(form3, "labelcentrum");
        QCOMPARE(LabelText(form3, "labelstav"), QString());
        QVERIFY(form3->sceneView()->scene().T.has_value());

        QElapsedTimer pause;
        cogcalc::testing::Form1Driver::type(ui.field(0), QStringLiteral("11"));
        // The clock starts once the typing is done. The wait allows a whole second so that a slow
        // answer is measured and reported, and the limit of 300 ms is checked separately.
        pause.start();
        QTRY_VERIFY_WITH_TIMEOUT(LabelText(form3, "labelcentrum") != computed, 1000);
        QVERIFY2(pause.elapsed() <= 300, qPrintable(QString::number(pause.elapsed())));
        QCOMPARE(form3->sceneView()->scene().lines[0].a[0], 11.0);
        QCOMPARE(
            LabelText(form3, "labelstav"),
            QStringLiteral(
                "Souřadnice se od posledního výpočtu změnily; T podle výsledku se nezobrazuje"));
        // T and the partial centres of the pairs come from the last computation. Once a coordinate
        // differs from what was computed, they no longer fit the lines on show, so both leave the
        // scene.
        QVERIFY(!form3->sceneView()->scene().T);
        QVERIFY(form3->sceneView()->scene().pairs.empty());
        // What is saved is what the window shows.
        chosen_ = path(QStringLiteral("m.dat"));
        QTest::mouseClick(form3->findChild<QPushButton*>(QStringLiteral("buttonmereni")),
                          Qt::LeftButton);
        QVERIFY(readFile(chosen_).startsWith("1\r\n11\r\n20\r\n0\r\n"));

        // A text that is no number: the field named as the window labels it.
        cogcalc::testing::Form1Driver::type(ui.field(10), QStringLiteral("12.5x"));
        QTRY_COMPARE_WITH_TIMEOUT(LabelText(form3, "labelvarovani"),
                                  QStringLiteral("Zavěšení č. 2, bod č. 2, y: „12.5x“ není číslo"),
                                  1000);
        QCOMPARE(LabelText(form3, "labelcentrum"), QString());
        QCOMPARE(form3->sceneView()->scene().lines.size(), std::size_t(2)); // what it can
        QVERIFY(!form3->findChild<QPushButton*>(QStringLiteral("buttonmereni"))->isEnabled());

        // Back to the computed texts: T is shown again.
        cogcalc::testing::Form1Driver::type(ui.field(10), kThreeLines[10]);
        cogcalc::testing::Form1Driver::type(ui.field(0), kThreeLines[0]);
        QTRY_COMPARE_WITH_TIMEOUT(LabelText(form3, "labelcentrum"), computed, 1000);
        QCOMPARE(LabelText(form3, "labelstav"), QString());
        QVERIFY(form3->sceneView()->scene().T.has_value());

        // The selector counts as a field.
        ui.pick(2);
        QTRY_COMPARE_WITH_TIMEOUT(form3->sceneView()->scene().lines.size(), std::size_t(2), 1000);
        QVERIFY(!LabelText(form3, "labelstav").isEmpty());
        QVERIFY(form3->findChild<QCheckBox*>(QStringLiteral("checkpouzit3"))->isHidden());
        QVERIFY(shown_.empty());
    }

    // A screen reader hears each value with its caption, and a message as
    // it stands; the toggle action of a check box acts as a click, once.
    void screenReaderHearsValuesAndTogglesLines() {
        open(Computed(kThreeLines, 3));
        // Cutting the first five letters, "label", off a value's name and putting "caption" in
        // front gives the name of its caption: "labelnu" becomes "captionnu".
        for (std::string_view name : {"labelcentrum", "labelu", "labels0", "labelnu"}) {
            auto* value = control<QLabel>(name.data());
            auto* caption = control<QLabel>(("caption" + std::string(name.substr(5))).c_str());
            QVERIFY(!value->text().isEmpty());
            const QString spoken = value->accessibleName();
            QVERIFY2(spoken.startsWith(caption->text() + QStringLiteral(": ")), qPrintable(spoken));
            // Only the first row of the value is looked for, since a value can have several rows
            // while the spoken name must have no line end.
            QVERIFY2(spoken.contains(value->text().section(QLatin1Char('\n'), 0, 0)),
                     qPrintable(spoken));
            QVERIFY2(!spoken.contains(QLatin1Char('\n')), qPrintable(spoken));
        }
        const QString residual = LineCell(form_.get(), 1, "Reziduum");
        // Column 2 is the residual, the first column that LineCell() looks at.
        QVERIFY(form_->findChild<QLabel*>(QStringLiteral("labelprimka1_2"))
                    ->accessibleName()
                    .endsWith(QStringLiteral("přímky 1: ") + residual));

        auto* box = control<QCheckBox>("checkpouzit2");
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        QVERIFY(reader && reader->actionInterface());
        // Goes through the accessibility interface as a screen reader would, without a mouse or
        // key event. If the action toggled twice, the box would be ticked again and the next check
        // would fail.
        reader->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!box->isChecked());
        // No waiting here: a changed tick is analysed at once, unlike typed coordinates. The line
        // left out keeps its residual in the table, with a note after it.
        QCOMPARE(form_->analysis()->lines.size(), std::size_t(2));
        QVERIFY(LineCell(form_.get(), 2, "Reziduum").endsWith(QStringLiteral("(vynechána)")));
        auto* grid = control<QCheckBox>("checkmrizka");
        QAccessible::queryAccessibleInterface(grid)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QVERIFY(grid->isChecked());
        QVERIFY(view()->options().grid);
    }

    // The line table's headers are the presentation's columns, units and
    // tooltips included.
    void lineTableHeadersCarryUnitsAndTooltips() {
        open(Computed(kThreeLines, 3));
        // An empty analysis is enough, since only the headers and tooltips are wanted. They are
        // compared from column 0, so the columns that LineCell() passes over are covered too.
        const cogcalc::AnalysisPresentation p = cogcalc::PresentAnalysis({}, {"mm", "."}, false);
        for (std::size_t c = 0; c < p.lineHeader.size(); ++c) {
            auto* header = form_->findChild<QLabel*>(QStringLiteral("captionsloupec%1").arg(c));
            QVERIFY(header);
            QCOMPARE(header->text().toStdString(), p.lineHeader[c]);
            QCOMPARE(header->toolTip().toStdString(), p.lineTooltips[c]);
        }
        // The header is given with its unit, so the lookup itself is part of the check: if no
        // column had that caption, LineCell() would end the program.
        QVERIFY(LineCell(form_.get(), 1, "Reziduum [mm]") != QString());
        control<QLineEdit>("editjednotka")->setText(QStringLiteral("m"));
        QVERIFY(LineCell(form_.get(), 1, "Reziduum [m]") != QString());
        control<QLineEdit>("editjednotka")->setText(QStringLiteral("mm")); // kept in the settings
    }

    // A line left out: the centre is the analysis of the others, exactly.
    void untickedLineIsLeftOutOfTheAnalysis() {
        // A fourth line is added so that three remain after one is taken out, which still leaves
        // something to adjust.
        const QStringList typed = kThreeLines + QStringList{"0", "0", "30", "50", "60", "70"};
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        TForm3* form3 = openFromMeasurementWindow(form1, ui, typed);
        QVERIFY(form3);
        auto box = [form3](int k) {
            return form3->findChild<QCheckBox*>(QStringLiteral("checkpouzit%1").arg(k));
        };
        QTest::mouseClick(box(2), Qt::LeftButton);
        QVERIFY(!box(2)->isChecked());
        std::vector<cogcalc::MeasuredLine> others;
        for (int k : {0, 2, 3}) {
            auto at = [&](int f) { return typed[k * 6 + f].toDouble(); };
            others.push_back({{at(0), at(1), at(2)}, {at(3), at(4), at(5)}});
        }
        const cogcalc::LineAnalysis expected = cogcalc::AnalyseLines(others);
        QVERIFY(form3->analysis().has_value());
        QCOMPARE(form3->analysis()->centre, expected.centre);
        QCOMPARE(form3->analysis()->lines.size(), std::size_t(3));
        // The line stays in the scene at its own place, marked as unused, while the analysis has
        // one line fewer. From here on an index into the one does not fit the other.
        const cogcalc::SceneLine& left = form3->sceneView()->scene().lines[1];
        QVERIFY(!left.used);
        // The left-out line's residual, from the centre of the others.
        const Eigen::Vector3d a(typed[6].toDouble(), typed[7].toDouble(), typed[8].toDouble());
        const Eigen::Vector3d b(typed[9].toDouble(), typed[10].toDouble(), typed[11].toDouble());
        // The distance of a point from a line: the length of the cross product of the offset and
        // the direction, divided by the length of the direction. It is measured from the centre
        // found without this line.
        const double distance = (expected.centre - a).cross(b - a).norm() / (b - a).norm();
        QVERIFY(distance > 1);
        const QString leftOut = LineCell(form3, 2, "Reziduum");
        QVERIFY2(leftOut.endsWith(QStringLiteral(" (vynechána)")), qPrintable(leftOut));
        // The cell reads like "12.3 (vynechána)", so the number is the part before the first
        // space, with its comma turned into a point.
        const QString number =
            leftOut.section(QLatin1Char(' '), 0, 0).replace(QLatin1Char(','), QLatin1Char('.'));
        const double shown = number.toDouble();
        // Rounded as every length of the table, at the place its scatter warrants.
        const qsizetype point = number.indexOf(QLatin1Char('.'));
        // Half a unit of the last digit shown. "12.3" has four characters with the point at index
        // 2, so one decimal and 0.5 times 0.1 = 0.05; without a point it is 0.5. The cell may
        // differ from the exact distance by that much or by one hundredth of it, whichever is
        // larger.
        const double halfDigit =
            0.5 * std::pow(10.0, point < 0 ? 0.0 : -double(number.size() - point - 1));
        QVERIFY2(std::abs(shown - distance) <= std::max(0.01 * distance, halfDigit),
                 qPrintable(leftOut + " / " + QString::number(distance)));
        QVERIFY(!LineCell(form3, 3, "Reziduum").endsWith(QStringLiteral("(vynechána)")));
        QCOMPARE(form3->usedLines(), (std::array<bool, 5>{true, false, true, true, true}));

        // At least two stay in: with two left, neither can be unticked.
        QTest::mouseClick(box(3), Qt::LeftButton);
        QVERIFY(!box(1)->isEnabled() && !box(4)->isEnabled());
        QVERIFY(box(2)->isEnabled() && box(3)->isEnabled());
        QTest::mouseClick(box(1), Qt::LeftButton);
        QVERIFY(box(1)->isChecked());
        QCOMPARE(form3->analysis()->lines.size(), std::size_t(2));
        // Ticked again, the line is back in.
        QTest::mouseClick(box(2), Qt::LeftButton);
        QTest::mouseClick(box(3), Qt::LeftButton);
        QCOMPARE(form3->analysis()->lines.size(), std::size_t(4));
        QVERIFY(box(1)->isEnabled());
        QVERIFY(shown_.empty());
    }

    // The view has the focus on opening, so "2" turns it and leaves σ empty;
    // in σ the same key is a digit. Escape closes.
    void keysGoToTheViewAndEscapeCloses() {
        cogcalc::TForm1 form1;
        cogcalc::testing::Form1Driver ui(&form1);
        TForm3* form3 = openFromMeasurementWindow(form1, ui);
        QVERIFY(form3);
        QCOMPARE(form3->focusWidget(), static_cast<QWidget*>(form3->sceneView()));
        // Typed into the window, the key goes where its focus is.
        QTest::keyClick(form3->windowHandle(), Qt::Key_2);
        QCOMPARE(form3->sceneView()->camera().Rotation(),
                 cogcalc::PresetRotation(cogcalc::ViewPreset::Top));
        auto* sigma = form3->findChild<QLineEdit*>(QStringLiteral("editsigma"));
        QCOMPARE(sigma->text(), QString());
        sigma->setFocus();
        QTest::keyClick(sigma, Qt::Key_3);
        QCOMPARE(sigma->text(), QStringLiteral("3"));
        // The view stays at the top view, so the digit typed into the field was not taken as a
        // shortcut as well.
        QCOMPARE(form3->sceneView()->camera().Rotation(),
                 cogcalc::PresetRotation(cogcalc::ViewPreset::Top));

        // Tab follows the layout: from the view bar to the view to the panel.
        auto tabFrom = [form3](const char* name) {
            QWidget* next = form3->findChild<QWidget*>(QLatin1String(name))->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible())
                next = next->nextInFocusChain();
            return next->objectName();
        };
        QCOMPARE(tabFrom("checkmrizka"), QStringLiteral("sceneView"));
        QCOMPARE(tabFrom("sceneView"), QStringLiteral("editjednotka"));
        QCOMPARE(tabFrom("editjednotka"), QStringLiteral("editsigma"));
        auto* tabs = form3->findChild<QTabWidget*>();
        QVERIFY(tabs);
        // Picks the tab by its title. The fields of a tab that is not on show are invisible and
        // tabFrom() would skip them, so the tab has to be shown before its order is checked.
        const auto showTab = [tabs](const QString& text) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == text)
                    tabs->setCurrentIndex(i);
        };
        showTab(QStringLiteral("Popis měření"));
        QCOMPARE(tabFrom("editpoznamka"), QStringLiteral("editzakaznik"));
        QCOMPARE(tabFrom("editsystem"), QStringLiteral("buttonkopirovat"));
        showTab(QStringLiteral("Výsledky"));

        // Escape is sent while the text field has it, so the field must not keep the key to
        // itself.
        QTest::keyClick(sigma, Qt::Key_Escape);
        QVERIFY(!form3->isVisible());
        QVERIFY(shown_.empty());
    }

    // Where it opens without a kept place: beside the measurement window
    // where there is room, else beside its fields, else over its results
    // (left of the fields); never over the fields, always inside the screen.
    void opensBesideTheMeasurementWindowOrOverItsResults_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("beside the window") << QStringLiteral("window");
        QTest::newRow("beside the fields") << QStringLiteral("fields");
        QTest::newRow("over the results") << QStringLiteral("results");
    }
    void opensBesideTheMeasurementWindowOrOverItsResults() {
        QFETCH(QString, where);
        // A kept place would come before the rules tested here, so it is removed first.
        QSettings(QStringLiteral("mechcalc"), QStringLiteral("cogcalc"))
            .remove(QStringLiteral("analyza/geometrie"));
        // A bare window stands in for the measurement window. The field named "Edit1" marks where
        // the coordinates are, the part that must stay uncovered.
        QWidget owner;
        const QRect a = owner.screen()->availableGeometry();
        const int least = TForm3().minimumSizeHint().width();
        if (a.width() < least + 200)
            QSKIP("the screen is too small for the cases");
        auto* field = new QLineEdit(&owner);
        field->setObjectName(QStringLiteral("Edit1"));
        if (where == QLatin1String("window")) {
            // Leaves the least width plus 60 free on the right. With 1920 available and a least
            // width of 800, the owner is 1060 wide and 860 remain.
            owner.setGeometry(a.left(), a.top() + 40, a.width() - least - 60, 400);
            field->setGeometry(20, 20, 80, 21);
        } else if (where == QLatin1String("fields")) {
            // The owner takes nearly the whole screen, so there is no room beside it. The field
            // ends 120 from its left edge, which leaves the space right of the field.
            owner.setGeometry(a.left(), a.top() + 40, a.width() - 20, a.height() - 80);
            field->setGeometry(20, 20, 100, 21);
        } else {
            owner.setGeometry(a.left(), a.top() + 40, a.width() - 20, a.height() - 80);
            // The field starts 140 before the right end of the available width, so only the space
            // on its left is large enough.
            field->setGeometry(a.width() - 140, 20, 100, 21);
        }
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        auto* form3 = new TForm3(&owner);
        form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(form3));
        const QRect placed = form3->frameGeometry();
        const QRect fields(field->mapToGlobal(QPoint(0, 0)), field->size());
        // The frame is compared, title bar and borders included, and not just the contents.
        QVERIFY2(a.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(placed.x())
                                                    .arg(placed.y())
                                                    .arg(placed.width())
                                                    .arg(placed.height())));
        QVERIFY(!placed.intersects(fields));
        // right() is the last column inside a rectangle, so a left edge greater than it means that
        // the two do not share a column.
        if (where == QLatin1String("window"))
            QVERIFY(placed.left() > owner.frameGeometry().right());
        else if (where == QLatin1String("fields"))
            QVERIFY(placed.left() > fields.right());
        else
            QVERIFY(placed.right() < fields.left());
        QVERIFY(form3->width() >= least);
    }

    // The unit names every length; it, Měřil and Přístroj, and the window's
    // size and place outlive the window. It opens inside the screen.
    void unitDescriptionAndPlaceAreKept() {
        open(Computed(kThreeLines, 3));
        const QRect available = form_->screen()->availableGeometry();
        QVERIFY2(available.contains(form_->frameGeometry()),
                 qPrintable(QStringLiteral("%1 %2")
                                .arg(form_->frameGeometry().width())
                                .arg(form_->frameGeometry().height())));
        QCOMPARE(control<QLineEdit>("editjednotka")->text(), QStringLiteral("mm"));
        cogcalc::testing::Form1Driver::type(control<QLineEdit>("editjednotka"),
                                            QStringLiteral("cm"));
        QCOMPARE(view()->options().unit, std::string("cm"));
        const struct {
            const char* name;
            const char* caption;
            const char* typed;
        } kDescription[] = {{"editobjekt", "Objekt", "Rám 7"},
                            {"editzakazka", "Číslo zakázky", "Z-12"},
                            {"editmeril", "Měřil", "Jan Novák"},
                            {"editpristroj", "Přístroj", "Leica AT960"},
                            {"editteplota", "Teplota [°C]", "21,5"},
                            {"editpoznamka", "Poznámka", "bez nákladu"},
                            {"editzakaznik", "Zákazník", "Strojírny a. s."},
                            {"editprotokolcislo", "Číslo protokolu", "P-17"},
                            {"editdatum", "Datum měření", "19. 12. 2026"},
                            {"editsystem", "Souřadnicový systém", "vozidla"}};
        // The accessible name has to equal the visible caption, units included, so a screen reader
        // names the field as it is printed.
        for (const auto& field : kDescription) {
            QLineEdit* edit = control<QLineEdit>(field.name);
            QCOMPARE(edit->accessibleName(), QString::fromUtf8(field.caption));
            edit->setText(QString::fromUtf8(field.typed));
        }
        const cogcalc::MeasurementDescription said = form_->description();
        QCOMPARE(said.object, std::string("Rám 7"));
        QCOMPARE(said.temperature, std::string("21,5"));
        QCOMPARE(said.note, std::string("bez nákladu"));
        form_->resize(780, 520);
        form_->hide();

        // The first window is hidden but still exists, so what the second one shows must have been
        // stored by the time the first was closed, not when it is destroyed.
        TForm3 again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        const cogcalc::MeasurementDescription kept = again.description();
        QCOMPARE(again.unit(), std::string("cm"));
        QCOMPARE(kept.measuredBy, std::string("Jan Novák"));
        QCOMPARE(kept.instrument, std::string("Leica AT960"));
        QCOMPARE(kept.frame, std::string("vozidla"));
        // These describe one measurement and must not slip into the report of the next, so they
        // start empty.
        QCOMPARE(kept.object, std::string()); // the measurement's own, not kept
        QCOMPARE(kept.customer, std::string());
        QCOMPARE(kept.reportNumber, std::string());
        QCOMPARE(again.size(), QSize(780, 520));
    }

    // Return or Enter on a focused button presses it once, as Space does;
    // the keys held down do not press it again.
    void enterPressesTheFocusedButton() {
        open(Computed(kThreeLines, 3));
        chosen_.clear(); // every save dialog is cancelled
        // No measurement window stands behind this one, so a loader that does nothing is put in
        // its place.
        form_->setMeasurementLoader([](auto, auto, auto) {});
        form_->activateWindow();
        const QList<QPushButton*> buttons = form_->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 9); // four views, five actions
        for (QPushButton* button : buttons) {
            int presses = 0;
            // The lambda refers to a counter that lives for one round of the loop, so the
            // connection is cut before the round ends.
            const auto counted =
                connect(button, &QPushButton::clicked, this, [&presses] { ++presses; });
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyPress(button, Qt::Key_Return, Qt::NoModifier);
            // The last argument marks the event as a repeat of a key held down. It is built by
            // hand to stand between the press and the release.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(button, &repeat);
            QTest::keyRelease(button, Qt::Key_Return, Qt::NoModifier);
            disconnect(counted);
            // Three presses: Return, Enter on the keypad, and the Return that is held. The repeat
            // must not add a fourth.
            QVERIFY2(presses == 3, qPrintable(button->objectName()));
        }

        // A press does what the button does: here the picture's save dialog opens.
        dialogs_.clear();
        QPushButton* picture = control<QPushButton>("buttonobrazek");
        picture->setFocus();
        QTest::keyClick(picture, Qt::Key_Return);
        QCOMPARE(dialogs_, QStringList({"Uložit obrázek"}));
        QVERIFY(shown_.empty());
    }

    void cancelledDialogSavesNothing() {
        open(Computed(kThreeLines, 3));
        chosen_.clear();
        for (const char* button : {"buttonobrazek", "buttonprotokol", "buttonmereni"})
            QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
        // The titles prove that each dialog was opened and in which order. Without them the empty
        // folder would also fit buttons that did nothing.
        QCOMPARE(dialogs_, QStringList({"Uložit obrázek", "Uložit protokol", "Uložit měření"}));
        QVERIFY(QDir(folder_->path()).isEmpty());
        QVERIFY(shown_.empty());
    }
};

} // namespace

// RunAsProgram sets up the application and runs the tests under the given program path. The tests
// need that application for app(), which takes it to be a common::Application.
int main(int argc, char** argv) {
    return common::testing::RunAsProgram<Form3Test>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_form3.moc"
