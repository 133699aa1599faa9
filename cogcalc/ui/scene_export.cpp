#include "cogcalc/ui/scene_export.h"

#include "cogcalc/ui/scene_view.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace cogcalc {

QByteArray ScenePng(const SceneView& view, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        view.paintScene(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool PictureIsSvg(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

} // namespace cogcalc
