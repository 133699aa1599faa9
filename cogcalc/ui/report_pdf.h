// The measurement report (measurement_report.h) laid out on A4 pages with
// QPdfWriter: text as real text, tables in columns, and the picture of the
// 3-D view painted as vector graphics by the view's own paint function.
#pragma once

#include "cogcalc/view/measurement_report.h"

#include <QByteArray>

namespace cogcalc {

class SceneView;

QByteArray ReportPdf(const MeasurementReport& report, const SceneView& view);

} // namespace cogcalc
