// The 3-D view as a file's bytes, painted by the view's own paint function at
// the given size in pixels: PNG, or SVG with every suspension line one path.
// PictureIsSvg chooses by the file name's extension (".svg" in any case is
// SVG, anything else PNG).
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace cogcalc {

class SceneView;

QByteArray ScenePng(const SceneView& view, QSize size);
QByteArray SceneSvg(const SceneView& view, QSize size);
bool PictureIsSvg(const QString& fileName);

} // namespace cogcalc
