// The measurement report (measurement_report.h) as a PDF: A4 pages laid out
// by report_layout.h, the texts real text in DejaVu Sans (embedded, so the
// Czech letters copy and search as they read), and the figures painted as
// vector graphics by the given painter. Each figure is painted as a view of
// that size in pixels, at 120 pixels per inch, would be, scaled to its place
// on the page.
#pragma once

#include "cogcalc/view/report_layout.h"

#include <QByteArray>
#include <QSizeF>

#include <functional>

class QPainter;

namespace cogcalc {

using FigurePainter = std::function<void(QPainter& painter, QSizeF size, int figure)>;

QByteArray ReportPdf(const ReportDocument& document, const FigurePainter& paintFigure);

} // namespace cogcalc
