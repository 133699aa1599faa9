/*
 * Writes the SVG by painting the scene into Qt's generator, one user unit to a pixel.
 */
#include "cogcalc/ui/scene_export.h"

#include "cogcalc/ui/scene_view.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace cogcalc {

QByteArray SceneSvg(const SceneView& view, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Analýza měření"));
    svg.setDescription(view.accessibleDescription());
    {
        // The painter has to be destroyed before the return: ending it completes the SVG in bytes.
        QPainter painter(&svg);
        view.paintScene(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return bytes;
}

} // namespace cogcalc
