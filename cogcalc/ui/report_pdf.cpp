/*
 * Turns a report document into PDF bytes in memory. ReportPdf sets up the writer first, because
 * PdfMeasure takes its font metrics from that writer and LayOutReport places everything by those
 * measures. PaintPage then draws one laid-out page at a time, converting millimetres to device
 * dots. StyleFont serves both the measuring and the painting, so the widths the layout worked with
 * are those of the fonts on the page.
 */
#include "cogcalc/ui/report_pdf.h"

#include "cogcalc/view/measurement_report.h"
#include "common/gui/utf8_text.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace cogcalc {
namespace {

constexpr int kDotsPerInch = 600;
// 600 / 25.4 is about 23.6 dots to the millimetre.
constexpr double kDotsPerMm = kDotsPerInch / 25.4;
// Figures are painted as views of this many pixels per inch: their 12 px
// texts print at about 7 pt.
constexpr double kFigureDotsPerInch = 120;
const QColor kTextColour(0x10, 0x10, 0x10);
const QColor kRuleColour(0x80, 0x80, 0x80);
const QColor kFrameColour(0x40, 0x40, 0x40);

using common::Text;

QFont StyleFont(TextStyle style) {
    struct Look {
        double points;
        bool bold;
    };
    // Indexed by the enum's value: the entries must stand in the order of TextStyle, one for each
    // style.
    static constexpr Look kLooks[] = {
        {16, true}, {12, true}, {9.5, false}, {9.5, true}, {8, false}};
    const Look look = kLooks[int(style)];
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    return font;
}

// The fonts as the PDF writer sets them, measured in millimetres.
class PdfMeasure : public TextMeasure {
  public:
    // Metrics made without the device would be in screen pixels, and dividing them by kDotsPerMm
    // would give wrong millimetres.
    explicit PdfMeasure(QPaintDevice* device) {
        for (int s = 0; s < kStyles; ++s)
            metrics_.emplace_back(StyleFont(TextStyle(s)), device);
    }
    double Width(std::string_view utf8, TextStyle style) const override {
        return Metrics(style).horizontalAdvance(Text(utf8)) / kDotsPerMm;
    }
    double LineHeight(TextStyle style) const override {
        return Metrics(style).lineSpacing() / kDotsPerMm;
    }

  private:
    // Holds as long as Footer is the last TextStyle; a style added after it would index past
    // metrics_.
    static constexpr int kStyles = int(TextStyle::Footer) + 1;
    const QFontMetricsF& Metrics(TextStyle style) const { return metrics_[std::size_t(style)]; }
    std::vector<QFontMetricsF> metrics_;
};

QRectF Dots(double x, double y, double width, double height) {
    return {x * kDotsPerMm, y * kDotsPerMm, width * kDotsPerMm, height * kDotsPerMm};
}

void PaintPage(QPainter& painter, const ReportPage& page, const PdfMeasure& measure,
               const FigurePainter& paintFigure) {
    painter.setPen(QPen(kRuleColour, 0.25 * kDotsPerMm));
    for (const PlacedRule& rule : page.rules)
        painter.drawLine(QPointF(rule.x1, rule.y1) * kDotsPerMm,
                         QPointF(rule.x2, rule.y2) * kDotsPerMm);
    painter.setPen(QPen(kFrameColour, 0.35 * kDotsPerMm));
    painter.setBrush(Qt::NoBrush);
    for (const PlacedFrame& frame : page.frames)
        painter.drawRect(Dots(frame.x, frame.y, frame.width, frame.height));
    painter.setPen(kTextColour);
    for (const PlacedText& text : page.texts) {
        painter.setFont(StyleFont(text.style));
        const int align = text.alignRight ? Qt::AlignRight : Qt::AlignLeft;
        // The box is one line high. TextDontClip lets a text wider than its box run on instead of
        // being cut.
        painter.drawText(Dots(text.x, text.y, text.width, measure.LineHeight(text.style)),
                         align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         Text(text.text));
    }
    // 600 / 120 = 5: a figure 1000 dots wide is painted as a view 200 pixels wide.
    const double scale = kDotsPerInch / kFigureDotsPerInch;
    for (const PlacedFigure& figure : page.figures) {
        const QRectF area = Dots(figure.x, figure.y, figure.width, figure.height);
        // Keeps the clip, the shift and the scale of one figure from reaching the next.
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        painter.scale(scale, scale);
        paintFigure(painter, area.size() / scale, figure.figure);
        painter.restore();
        // After restore(), so the border is neither scaled five times nor half cut away by the
        // clip.
        painter.setPen(QPen(kRuleColour, 0.25 * kDotsPerMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
    }
}

} // namespace

QByteArray ReportPdf(const ReportDocument& document, const FigurePainter& paintFigure) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer needs an open device before painting starts.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(Text(document.title));
    writer.setCreator(Text(ProgramNameAndVersion()));
    writer.setResolution(kDotsPerInch);
    // The whole sheet: the layout keeps its own margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const PdfMeasure measure(&writer);
    const std::vector<ReportPage> pages = LayOutReport(document, measure);
    QPainter painter(&writer);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // The writer begins on its first page; a newPage() here for n = 0 would leave a blank
        // sheet.
        if (n > 0)
            writer.newPage();
        PaintPage(painter, pages[n], measure, paintFigure);
    }
    // Finishes the document into the buffer; before this the bytes are not a complete PDF.
    painter.end();
    return bytes;
}

} // namespace cogcalc
