#include "cogcalc/ui/scene_export.h"

#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/measurement_report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace cogcalc {
namespace {

constexpr double kScreenDotsPerMetre = 96 / 0.0254;

ViewPreset FigurePreset(int figure) {
    switch (ReportFigure(figure)) {
    case ReportFigure::Front:
        return ViewPreset::Front;
    case ReportFigure::Top:
        return ViewPreset::Top;
    case ReportFigure::Side:
        return ViewPreset::Side;
    case ReportFigure::Isometric:
        break;
    }
    return ViewPreset::Isometric;
}

} // namespace

QByteArray ScenePng(const SceneView& view, QSize size) {
    const double scale =
        std::max<double>(kPictureScale, double(kMinPictureWidth) / std::max(size.width(), 1));
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(kScreenDotsPerMetre * scale)));
    image.setDotsPerMeterY(int(std::lround(kScreenDotsPerMetre * scale)));
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        view.paintScene(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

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
        QPainter painter(&svg);
        view.paintScene(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return bytes;
}

bool PictureIsSvg(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

void PaintSceneFigure(const SceneView& view, QPainter& painter, QSizeF size, int figure) {
    SceneView seen;
    seen.setScene(view.scene());
    seen.showPreset(FigurePreset(figure));
    seen.paintScene(painter, QRectF(QPointF(0, 0), size));
}

} // namespace cogcalc
