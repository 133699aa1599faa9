// The 3-D view as a file's bytes, and as the report's figures, all from the
// view's flat drawing (view_drawing.h):
//   - PNG: the view's drawing painted at kPictureScale times its pixels,
//     and at least kMinPictureWidth wide (a 662 px view gives 1986 px), on
//     white, its resolution stated as that many times 96 dpi;
//   - SVG: the view's drawing at its size in pixels, written by the Qt-free
//     SVG writer (drawing_svg.h), its texts in the family the view's font
//     resolves to;
//   - a figure of the report: the scene from the front, the top, the side or
//     isometric (ReportFigure) at the default framing, whatever the view's
//     zoom, turn and pan; the isometric one with the legend, the plans
//     without (the report shows the legend once), each with its scale bar and
//     the ellipsoid's magnification.
// PictureIsSvg chooses by the file name's extension (".svg" in any case is
// SVG, anything else PNG).
#pragma once

#include "cogcalc/view/view_drawing.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class QPainter;

namespace cogcalc {

class SceneView;

inline constexpr int kPictureScale = 3;
inline constexpr int kMinPictureWidth = 1800;

QByteArray ScenePng(const SceneView& view, QSize size);
QByteArray SceneSvg(const SceneView& view, QSize size);
bool PictureIsSvg(const QString& fileName);

ViewDrawing SceneFigureDrawing(const SceneView& view, QSizeF size, int figure);
void PaintSceneFigure(const SceneView& view, QPainter& painter, QSizeF size, int figure);

} // namespace cogcalc
