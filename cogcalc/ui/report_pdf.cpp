#include "cogcalc/ui/report_pdf.h"

#include "cogcalc/ui/scene_view.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace cogcalc {
namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Writes down the page, line by line, starting a new page when one is full.
class PageFlow {
  public:
    PageFlow(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), painter_(painter), width_(writer.width()), height_(writer.height()) {}

    void Font(double points, bool bold) {
        QFont font = painter_.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
    }

    double LineHeight() const { return QFontMetricsF(painter_.font(), &writer_).lineSpacing(); }

    void Room(double needed) {
        if (y_ + needed > height_) {
            writer_.newPage();
            y_ = 0;
        }
    }

    void Line(const QString& text) {
        const double h = LineHeight();
        Room(h);
        painter_.drawText(QRectF(0, y_, width_, h), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += h;
    }

    void Lines(const std::string& utf8) {
        for (const QString& line : Text(utf8).split(QLatin1Char('\n')))
            Line(line);
    }

    // A text wrapped to the width of the page.
    void Paragraph(const QString& text) {
        const QRectF bounds = QFontMetricsF(painter_.font(), &writer_)
                                  .boundingRect(QRectF(0, 0, width_, height_),
                                                Qt::TextWordWrap | Qt::AlignLeft, text);
        Room(bounds.height());
        painter_.drawText(QRectF(0, y_, width_, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft,
                          text);
        y_ += bounds.height();
    }

    void Gap(double lines) { y_ += lines * LineHeight(); }

    // Columns as wide as their widest cell; the first row in bold.
    void Table(const TextTable& table) {
        if (table.empty())
            return;
        std::size_t columns = 0;
        for (const auto& row : table)
            columns = std::max(columns, row.size());
        std::vector<double> widths(columns, 0);
        const QFont normal = painter_.font();
        QFont bold = normal;
        bold.setBold(true);
        const double gap = QFontMetricsF(normal, &writer_).horizontalAdvance(QStringLiteral("MM"));
        for (std::size_t r = 0; r < table.size(); ++r) {
            const QFontMetricsF metrics(r == 0 ? bold : normal, &writer_);
            for (std::size_t c = 0; c < table[r].size(); ++c)
                widths[c] = std::max(widths[c], metrics.horizontalAdvance(Text(table[r][c])));
        }
        for (std::size_t r = 0; r < table.size(); ++r) {
            painter_.setFont(r == 0 ? bold : normal);
            const double h = LineHeight();
            Room(h);
            double x = 0;
            for (std::size_t c = 0; c < table[r].size(); ++c) {
                painter_.drawText(QRectF(x, y_, widths[c] + gap, h),
                                  Qt::AlignLeft | Qt::AlignVCenter, Text(table[r][c]));
                x += widths[c] + gap;
            }
            y_ += h;
        }
        painter_.setFont(normal);
    }

    // The rest of the page, or a whole new one when too little is left.
    QRectF PictureArea(double minHeight) {
        Room(minHeight);
        const double side = std::min(width_, height_ - y_);
        const QRectF area(0, y_, width_, side);
        y_ += side;
        return area;
    }

  private:
    QPdfWriter& writer_;
    QPainter& painter_;
    double width_, height_;
    double y_ = 0;
};

} // namespace

QByteArray ReportPdf(const MeasurementReport& report, const SceneView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(Text(report.title));
    writer.setCreator(QStringLiteral("cogcalc"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    QPainter painter(&writer);
    PageFlow page(writer, painter);

    page.Font(16, true);
    page.Line(Text(report.title));
    page.Font(10, false);
    page.Line(Text(report.madeAt));
    page.Gap(1);

    page.Font(12, true);
    page.Line(QStringLiteral("Souřadnice měření"));
    page.Font(10, false);
    page.Table(report.coordinates);
    page.Gap(1);

    for (const ReportSection& section : report.results) {
        page.Font(12, true);
        page.Line(Text(section.heading));
        page.Font(10, false);
        page.Lines(section.text);
        page.Gap(0.5);
    }
    page.Gap(0.5);

    page.Font(12, true);
    page.Line(Text(report.analysisHeading));
    page.Font(10, false);
    if (!report.analysis) {
        page.Lines(report.analysisFailure);
    } else {
        const ReportAnalysis& analysis = *report.analysis;
        for (const std::string& line : analysis.result)
            page.Line(Text(line));
        page.Gap(0.5);
        page.Table(analysis.lineTable);
        if (!analysis.sigma.empty()) {
            page.Gap(0.5);
            for (const std::string& line : analysis.sigma)
                page.Line(Text(line));
        }
        page.Gap(0.5);
        page.Font(12, true);
        page.Line(QStringLiteral("Upozornění"));
        page.Font(10, false);
        for (const std::string& warning : analysis.warnings)
            page.Paragraph(Text(warning));
    }
    page.Gap(1);

    // 300 dpi: 90 mm is about 1060 dots. The view is painted as on a 96 dpi
    // screen and scaled, so its pens, markers and labels keep their proportions.
    const QRectF area = page.PictureArea(1060);
    const double k = writer.resolution() / 96.0;
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(k, k);
    view.paintScene(painter, QRectF(0, 0, area.width() / k, area.height() / k));
    painter.restore();
    painter.end();
    return bytes;
}

} // namespace cogcalc
