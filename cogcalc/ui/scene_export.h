// The 3-D view as a file's bytes, and as the report's figures, all painted
// by the view's own paint function with the view's framing:
//   - PNG: kPictureScale times the view's pixels, and at least
//     kMinPictureWidth wide (a 662 px view gives 1986 px), on white, its
//     resolution stated as that many times 96 dpi;
//   - SVG: the view's size in pixels;
//   - a figure of the report: the view from the front, the top, the side or
//     isometric (ReportFigure), framed as the view frames its scene.
// PictureIsSvg chooses by the file name's extension (".svg" in any case is
// SVG, anything else PNG).
#pragma once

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

void PaintSceneFigure(const SceneView& view, QPainter& painter, QSizeF size, int figure);

} // namespace cogcalc
