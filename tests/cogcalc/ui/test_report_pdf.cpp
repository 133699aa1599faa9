// The PDF report read back as an engineer's tools read it: pdftotext for
// what it says and where (-bbox), pdfimages for bitmaps, pdffonts for the
// embedded fonts. The measurement is weak and noisy: five lines within 3° of
// the vertical, points scattered by about 0.05 mm, line 3 shifted by 3 mm.
//
// The Windows build writes report.pdf under Wine, where Poppler's Linux tools
// cannot be started, and skips the read-back; the Linux build of this test
// then reads that file back (MECHCALC_REPORT_PDF, tests/windows), so the
// Windows report passes the same checks.
#include "cogcalc/ui/report_pdf.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_presentation.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/measurement_report.h"
#include "common/numbers/format_general.h"
#include "tests/common/gui/program_application.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace cogcalc;

// ComputeCentreOfGravity needs a view to report to, but these tests use the snapshot it returns,
// so both calls are dropped.
class NoView : public ResultView {
    void ShowPartialResultsHeading() override {}
    void ShowResults(const ResultTexts&) override {}
};

// Reproducible scatter of about ±0.05 mm.
double Scatter(int k) {
    // The value depends on k alone, so each call of WeakNoisyFields gives the same texts. The
    // measurement, the report's typed values and the later comparison rely on that.
    return 0.05 * std::sin(12.9898 * k + 78.233);
}

// Typed to the thousandth as an instrument gives them, trailing zeros and
// all ("207,850").
CoordinateTexts WeakNoisyFields() {
    const double pi = std::acos(-1.0);
    const double centre[3] = {200, 150, 100};
    CoordinateTexts fields;
    // Five lines fill the first 5 * 6 = 30 fields; whatever lies beyond them stays empty, and the
    // comparison with the report skips empty texts.
    fields.fill("");
    int k = 0;
    for (int line = 0; line < 5; ++line) {
        // The directions lie on a cone around the z axis, each turned 360 / 5 = 72° from the one
        // before. Such nearly parallel lines are what makes the geometry weak.
        const double tilt = 3 * pi / 180, turn = 2 * pi * line / 5;
        // This is a unit vector, so t below is a distance along the line. At t = 150 the sideways
        // part is 150 * sin 3° = 7.85, which puts the upper end of the first line near x = 207.85
        // before scatter.
        const double d[3] = {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                             std::cos(tilt)};
        const double shift = line == 2 ? 3.0 : 0.0; // along x, across the line
        for (int end = 0; end < 2; ++end) {
            const double t = end == 0 ? -150 : 150;
            for (int axis = 0; axis < 3; ++axis) {
                const double value =
                    centre[axis] + t * d[axis] + (axis == 0 ? shift : 0.0) + Scatter(++k);
                QString text = QString::fromStdString(
                    common::FormatGeneral(std::round(value * 1000) / 1000, ","));
                // A whole number gets its comma first. Without one, indexOf gives -1 and "200"
                // would count as 3 + 1 = 4 characters below, so it would get no zeros.
                if (!text.contains(QLatin1Char(',')))
                    text += QLatin1Char(',');
                // The difference counts the comma and the decimals, so 4 means three decimals.
                // "207,85" gives 6 - 3 = 3 and gains one zero.
                while (text.size() - text.indexOf(QLatin1Char(',')) < 4)
                    text += QLatin1Char('0');
                fields[std::size_t(line * 6 + end * 3 + axis)] = text.toStdString();
            }
        }
    }
    return fields;
}

// The count and the separator must match WeakNoisyFields, which fills five lines and writes
// decimal commas.
MeasurementSnapshot WeakNoisyMeasurement() {
    NoView view;
    return ComputeCentreOfGravity(WeakNoisyFields(), 5, ",", view);
}

ReportContext Context() {
    std::tm madeAt{};
    // std::tm counts years from 1900 and months from zero, so month 11 is December. The day
    // differs from measuredOn, which keeps the date of the report apart from the date of the
    // measurement.
    madeAt.tm_year = 2026 - 1900;
    madeAt.tm_mon = 11;
    madeAt.tm_mday = 20;
    return {.description = {.object = "Rám podvozku R-17",
                            .order = "Z-2026-117",
                            .measuredBy = "Jiřina Nováková",
                            .instrument = "Laser tracker T-3",
                            .temperature = "21,5",
                            .note = "Zavěšeno za oka č. 1 až 5.",
                            .customer = "Vagónka Studénka",
                            .reportNumber = "P-2026-0412",
                            .frame = "rámu, x podélně",
                            .measuredOn = "18. 12. 2026"},
            .madeAt = madeAt,
            .sourceFile = "/data/rám-17/vstup.dat",
            .typed = WeakNoisyFields(),
            .unit = "mm",
            .separator = ","};
}

#ifdef _WIN32
// QSKIP returns from the function it stands in, so the macro has to be the first statement of a
// slot, ahead of the first Run. In the Linux build it expands to nothing.
#define READ_BACK_BY_THE_LINUX_TOOLS()                                                             \
    QSKIP("read back by the Linux tools outside Wine (test report_pdf_from_windows)")
#else
#define READ_BACK_BY_THE_LINUX_TOOLS()
#endif

// pdftotext -layout pads columns with runs of spaces and breaks lines. Reducing each run to one
// space lets a label and its value be sought as one text, such as "Teplota [°C] 21,5". Warnings
// pass through here as well, so both sides of a comparison have the same form.
QString Simplified(const QString& text) {
    return QString(text).replace(QChar(0x00AD), QString()).simplified();
}

// initTestCase analyses the measurement and writes the report once; the other slots read the
// members it leaves. Slots that start Poppler's tools work on the file at pdf_, while the figure
// and measurement checks use the objects in memory and so also run in the Windows build.
class ReportPdfTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString pdf_;
    std::optional<AnalysedLines> analysed_;
    std::unique_ptr<SceneView> view_;
    // Kept with their sizes so that the label check can lay out each figure again at the size the
    // report gave it.
    std::vector<std::pair<int, QSizeF>> painted_; // the figures, as the report painted them

    // A tool that cannot start, takes over 30 s or returns an error ends the whole test program
    // through qFatal, so callers can use the output without a check of their own. Arguments go
    // straight to the program without a shell, so a path needs no quoting.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            qFatal("%s did not succeed", qPrintable(program));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // If the line is not found, the captured text is empty and the result is 0, which fails the
    // demand for at least two pages.
    int Pages() const {
        const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        return pages.match(Run(QStringLiteral("pdfinfo"), {pdf_})).captured(1).toInt();
    }

  private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        const MeasurementSnapshot snapshot = WeakNoisyMeasurement();
        analysed_ = AnalyseUsedLines(SnapshotLines(snapshot), {}, 0.05);
        // The centre is copied in from the snapshot before analysed_ goes to the report. The slots
        // later pass the same object to PresentAnalysis, so both sides of the comparison start
        // from one centre.
        analysed_->T =
            Eigen::Vector3d(snapshot.T.x.value(), snapshot.T.y.value(), snapshot.T.z.value());
        view_ = std::make_unique<SceneView>();
        view_->resize(640, 560);
        view_->setScene(BuildAnalysisScene(snapshot, &analysed_->analysis));
        const ReportDocument document =
            BuildMeasurementReport(snapshot, &*analysed_, "", Context());
        QElapsedTimer timer;
        timer.start();
        // The callback runs while the report is being written: it notes the figure's number and
        // size, then paints it from view_. The view must therefore have its scene by now.
        const QByteArray bytes =
            ReportPdf(document, [this](QPainter& painter, QSizeF size, int figure) {
                painted_.emplace_back(figure, size);
                PaintSceneFigure(*view_, painter, size, figure);
            });
        qInfo("report of 5 lines written in %lld ms", timer.elapsed());
        // With the variable set, the named file is the one read back and the bytes just made are
        // dropped. The report is still built first, because the figure check needs painted_.
        pdf_ = qEnvironmentVariable("MECHCALC_REPORT_PDF");
        if (!pdf_.isEmpty()) {
            // Returning here keeps the supplied file from being overwritten below.
            QVERIFY2(QFile::exists(pdf_), qPrintable(pdf_));
            return;
        }
        // Kept beside the test for a look: pdftoppm -png report.pdf page
        pdf_ = QStringLiteral("report.pdf");
        QFile file(pdf_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope at the end of this slot, so the data is on
        // disk before a tool opens it.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    void measurementIsWeakAndHasAMarkedLine() {
        QVERIFY(analysed_->analysis.weakGeometry);
        QVERIFY(analysed_->analysis.lines.at(2).outlier);
    }

    void textHoldsTheDescriptionPagesUnitWarningsAndVersion() {
        READ_BACK_BY_THE_LINUX_TOOLS();
        const QString text = Simplified(Run(QStringLiteral("pdftotext"), {"-layout", pdf_, "-"}));
        for (const char* expected : {"Rám podvozku R-17",
                                     "Z-2026-117",
                                     "Jiřina Nováková",
                                     "Laser tracker T-3",
                                     "Teplota [°C] 21,5",
                                     "Zavěšeno za oka č. 1 až 5.",
                                     "/data/rám-17/vstup.dat",
                                     "Jednotka mm",
                                     "x [mm]",
                                     "U = ",
                                     "(k = ",
                                     "Vypracoval:",
                                     "Datum:",
                                     "Podpis:",
                                     "Schválil:",
                                     "Vagónka Studénka",
                                     "P-2026-0412",
                                     "rámu, x podélně",
                                     "Datum měření 18. 12. 2026",
                                     "Odchylka těžiště 1:2 [mm]",
                                     "Průměr odchylek přímek [mm]"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(
            text.contains(QStringLiteral("Program cogcalc ") + QLatin1String(MECHCALC_VERSION)));
        const int pages = Pages();
        QVERIFY(pages >= 2);
        for (int page = 1; page <= pages; ++page) {
            const QString number = QStringLiteral("Strana %1 z %2").arg(page).arg(pages);
            QVERIFY2(text.contains(number), qPrintable(number));
        }
        // The object's name stands once in the description and once in each page's footer, so a
        // report of 3 pages holds it 4 times.
        QCOMPARE(text.count(QStringLiteral("Rám podvozku R-17")), pages + 1); // footers
        QVERIFY(text.contains(Simplified(
            QString::fromUtf8(kWeakGeometryWarning.data(), kWeakGeometryWarning.size()))));
        // c with U and k per coordinate, and every warning of the window (the
        // marked line among them), as the presentation gives them.
        const AnalysisPresentation shown = PresentAnalysis(*analysed_, {"mm", ","});
        for (const QString& line : QString::fromStdString(shown.centre.text).split('\n'))
            QVERIFY2(text.contains(line.simplified()), qPrintable(line));
        bool marked = false;
        for (const std::string& warning : shown.warnings) {
            const QString said = Simplified(QString::fromStdString(warning));
            QVERIFY2(text.contains(said), qPrintable(said));
            marked = marked || said.startsWith(QStringLiteral("Přímka 3 "));
        }
        QVERIFY(marked);
    }

    // The same number as first and last page limits the output to that page; pages count from 1.
    // Qt Test does not run this as a test although it stands among the slots, since it takes an
    // argument and returns a value.
    QString PageText(int page) const {
        return Simplified(
            Run(QStringLiteral("pdftotext"),
                {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf_, "-"}));
    }

    // The result comes first; the window's texts are the report's own words;
    // coordinates as typed; the signatures never alone on their page.
    void resultLeadsCoordinatesAsTypedAndSignaturesKeepWithContent() {
        READ_BACK_BY_THE_LINUX_TOOLS();
        const QString first = PageText(1);
        QVERIFY(first.contains(QStringLiteral("U = ")));
        QVERIFY(first.indexOf(QStringLiteral("Výsledek")) <
                first.indexOf(QStringLiteral("Popis měření")));
        const AnalysisPresentation shown = PresentAnalysis(*analysed_, {"mm", ","});
        for (const QString& line : QString::fromStdString(shown.centre.text).split('\n'))
            QVERIFY2(first.contains(line.simplified()), qPrintable(line));
        QVERIFY(first.contains(QStringLiteral("Společný 95% elipsoid k = ")));

        const QString all = Simplified(Run(QStringLiteral("pdftotext"), {"-layout", pdf_, "-"}));
        // These are Czech words without their accents. The search ignores case but not accents, so
        // a correct "těžiště" does not match and a text that lost its accents does.
        for (const char* seed : {"teziste", "primky ", "Prumer"})
            QVERIFY2(!all.contains(QLatin1String(seed), Qt::CaseInsensitive), seed);
        int trailing = 0;
        for (const std::string& typed : WeakNoisyFields()) {
            const QString text = QString::fromStdString(typed);
            if (text.isEmpty())
                continue;
            // The spaces on both sides demand the whole number: " 207,850 " is not met by a report
            // that prints "207,85", nor by a longer number that contains it.
            QVERIFY2(all.contains(QLatin1Char(' ') + text + QLatin1Char(' ')), qPrintable(text));
            trailing += text.endsWith(QLatin1Char('0'));
        }
        // At least one typed value must end in zero, otherwise the loop would say nothing about
        // kept trailing zeros.
        QVERIFY(trailing > 0);

        const QString last = PageText(Pages());
        QVERIFY(last.contains(QStringLiteral("Schválil:")));
        // Works on a copy so that a failure can print the whole page. Signature labels and the
        // words of the footer are taken out, then page numbers such as "3 z 3"; more than 10
        // characters must remain as real content.
        QString rest = last;
        for (const char* words : {"Vypracoval:", "Schválil:", "Datum:", "Podpis:", "Strana",
                                  "Protokol měření polohy těžiště", "Rám podvozku R-17", "–"})
            rest.remove(QString::fromUtf8(words));
        rest.remove(QRegularExpression(QStringLiteral("\\d+ z \\d+")));
        QVERIFY2(rest.simplified().size() > 10, qPrintable(last));
    }

    // pdftotext -bbox gives every word's box in points; 15 mm is 42.52 pt.
    void noTextWithinFifteenMillimetresOfAnEdge() {
        READ_BACK_BY_THE_LINUX_TOOLS();
        const QString boxes = Run(QStringLiteral("pdftotext"), {"-bbox", pdf_, "-"});
        const QRegularExpression page(
            QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
        // Takes the size of the first page and holds the words of every page against it. A4 is 210
        // / 25.4 * 72 = 595.28 pt wide, and half a point is allowed for rounding.
        const auto size = page.match(boxes);
        QVERIFY(size.hasMatch());
        const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
        QVERIFY(std::abs(width - 595.28) < 0.5 && std::abs(height - 841.89) < 0.5);
        const double margin = 15 / 25.4 * 72;
        const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
            "([^<]*)</word>"));
        int words = 0;
        for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
            const auto w = it.next();
            const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
            const double x1 = w.captured(3).toDouble(), y1 = w.captured(4).toDouble();
            // With the 42.52 pt margin, a word must end by x = 595.28 - 42.52 = 552.76 and by y =
            // 841.89 - 42.52 = 799.37.
            QVERIFY2(x0 >= margin && y0 >= margin && x1 <= width - margin && y1 <= height - margin,
                     qPrintable(w.captured(5) +
                                QStringLiteral(" at %1 %2 %3 %4").arg(x0).arg(y0).arg(x1).arg(y1)));
        }
        // Guards against a pattern that matches nothing, which would leave the loop above without
        // a single check.
        QVERIFY(words > 200);
    }

    // Every view once, the isometric one with the legend; each with its scale
    // bar, and its labels clear of each other and of the legend.
    void figuresShowEveryViewWithItsScaleAndClearLabels() {
        std::vector<int> figures;
        for (const auto& [figure, size] : painted_) {
            figures.push_back(figure);
            const ViewDrawing drawing = SceneFigureDrawing(*view_, size, figure);
            const bool isometric = figure == int(ReportFigure::Isometric);
            // Compares both ways: the isometric figure must have a legend and the other views must
            // not.
            QCOMPARE(drawing.legend.has_value(), isometric);
            QVERIFY(drawing.scaleBar.has_value());
            const std::vector<DrawnLabel> labels = drawing.PlotLabels();
            QVERIFY(labels.size() >= 5);
            const Box2 whole(Eigen::Vector2d(0, 0), Eigen::Vector2d(size.width(), size.height()));
            // Starting j at i + 1 compares each pair once, so five labels give ten comparisons.
            for (std::size_t i = 0; i < labels.size(); ++i) {
                QVERIFY2(whole.contains(labels[i].box), labels[i].text.c_str());
                if (drawing.legend)
                    QVERIFY2(!BoxesOverlap(labels[i].box, *drawing.legend), labels[i].text.c_str());
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    QVERIFY2(!BoxesOverlap(labels[i].box, labels[j].box),
                             (labels[i].text + " " + labels[j].text).c_str());
            }
        }
        // The order of painting does not matter, but a missing or repeated figure makes the sorted
        // list differ.
        std::sort(figures.begin(), figures.end());
        QCOMPARE(figures, (std::vector<int>{0, 1, 2, 3}));
    }

    // The header of pdfimages -list is two lines; an image would add one.
    void figuresAreVectorsAndTheFontsEmbedded() {
        READ_BACK_BY_THE_LINUX_TOOLS();
        const QStringList images = Run(QStringLiteral("pdfimages"), {"-list", pdf_})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2);
        // The first two lines are the table's heading and its rule, so what is left is one line
        // per font.
        const QStringList fonts = Run(QStringLiteral("pdffonts"), {pdf_})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            // An embedded subset carries a prefix before the font's name, so the name is sought
            // within the line. Bold and other faces of the family match too.
            QVERIFY2(font.contains(QStringLiteral("DejaVuSans")), qPrintable(font));
            // name type encoding emb sub uni object ID
            const QStringList columns = font.simplified().split(QLatin1Char(' '));
            // Counted from the end, because a type such as "CID TrueType" splits into two columns.
            // The object ID also takes two, so ID, object, uni, sub and emb put emb fifth from the
            // end.
            QVERIFY2(columns.size() >= 7 && columns[columns.size() - 5] == QLatin1String("yes"),
                     qPrintable(font));
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<ReportPdfTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_report_pdf.moc"
